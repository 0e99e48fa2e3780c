// Test-side tools for save files, independent of the code under test: bzip2 through libbz2
// directly, a small BSON reader of its own, and builders for hand-made fixtures.
#pragma once
#include <bzlib.h>
#include <gtest/gtest.h>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>
#include "save/GameSave.h"

namespace savetest
{
	typedef std::vector<unsigned char> Bytes;

	// Appends byte by byte (vector::insert draws false overread warnings from GCC 12).
	template <typename Source>
	inline void Append(Bytes& out, const Source& in)
	{
		for (auto b : in)
			out.push_back((unsigned char)b);
	}

	inline std::vector<char> Chars(const Bytes& b) { return std::vector<char>(b.begin(), b.end()); }
	inline Bytes Unsigned(const std::vector<char>& c) { return Bytes(c.begin(), c.end()); }

	inline Bytes Compress(const Bytes& plain)
	{
		// Short input can grow under bzip2, so the buffer gets twice the size plus 1024 bytes. The
		// variable goes in as the capacity and comes back as the number of bytes written.
		unsigned int length = (unsigned int)(plain.size() * 2 + 1024);
		Bytes out(length);
		int status = BZ2_bzBuffToBuffCompress(reinterpret_cast<char*>(out.data()), &length,
		                                      const_cast<char*>(reinterpret_cast<const char*>(plain.data())),
		                                      (unsigned int)plain.size(), 9, 0, 0);
		EXPECT_EQ(BZ_OK, status);
		out.resize(length);
		return out;
	}

	inline Bytes Decompress(const unsigned char* data, size_t length, size_t expected)
	{
		// One spare byte lets a stream that is one byte longer than expected come out at its real
		// size, so the comparison in Decode() reports it; a longer one fails with a full buffer.
		unsigned int outLength = (unsigned int)expected + 1;
		Bytes out(outLength);
		int status = BZ2_bzBuffToBuffDecompress(reinterpret_cast<char*>(out.data()), &outLength,
		                                        const_cast<char*>(reinterpret_cast<const char*>(data)),
		                                        (unsigned int)length, 0, 0);
		EXPECT_EQ(BZ_OK, status);
		out.resize(outLength);
		return out;
	}

	inline uint32_t Le32(const unsigned char* p)
	{
		// The casts come before the shifts because a byte of 0x80 or more shifted by 24 would not
		// fit a signed int.
		return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
	}

	inline void PutLe32(Bytes& out, uint32_t v)
	{
		for (int i = 0; i < 4; i++)
			out.push_back((unsigned char)(v >> (8 * i)));
	}

	// One element of a parsed document; documents and arrays carry their children.
	struct Node
	{
		int type = 0;
		std::string key;
		int32_t i32 = 0;
		bool boolean = false;
		std::string text;
		int subtype = 0;
		Bytes binary;
		std::vector<Node> children;

		// Returns the first child with the key, or null. The pointer goes into children and ends
		// with this node or a change to that list.
		const Node* Find(const std::string& k) const
		{
			for (const Node& n : children)
				if (n.key == k)
					return &n;
			return nullptr;
		}

		std::vector<std::string> Keys() const
		{
			std::vector<std::string> keys;
			for (const Node& n : children)
				keys.push_back(n.key);
			return keys;
		}
	};

	// Parses the subset the save writer produces (int32, bool, string, binary, document,
	// array); anything else fails the test.
	inline Node ParseDocument(const unsigned char* p, size_t available)
	{
		Node doc;
		doc.type = 3;
		// Five bytes is the smallest document: four for the length and the final zero.
		// ADD_FAILURE() does not leave the function, so the return is needed to stop the reads
		// below.
		if (available < 5) { ADD_FAILURE() << "document too short"; return doc; }
		uint32_t length = Le32(p);
		if (length > available || length < 5 || p[length - 1] != 0) { ADD_FAILURE() << "bad document length"; return doc; }
		size_t at = 4;
		while (at < length - 1)
		{
			Node n;
			n.type = p[at++];
			while (p[at])
				n.key.push_back((char)p[at++]);
			at++;
			switch (n.type)
			{
			case 16: n.i32 = (int32_t)Le32(p + at); at += 4; break;
			case 8: n.boolean = p[at] != 0; EXPECT_LE(p[at], 1); at += 1; break;
			case 2:
			{
				uint32_t l = Le32(p + at);
				// The stored length counts the closing zero, so the text is one shorter and "abc"
				// is stored with length 4.
				n.text.assign(reinterpret_cast<const char*>(p + at + 4), l - 1);
				EXPECT_EQ(0, p[at + 4 + l - 1]);
				at += 4 + l;
				break;
			}
			case 5:
			{
				// Here the length covers the data alone, without the subtype byte, so the step is
				// 4 + 1 + l.
				uint32_t l = Le32(p + at);
				n.subtype = p[at + 4];
				n.binary.assign(p + at + 5, p + at + 5 + l);
				at += 5 + l;
				break;
			}
			case 3:
			case 4:
			{
				// A nested document's length includes its own four length bytes and final zero, so
				// it is the whole step. The node keeps its own type, which tells arrays from
				// documents, and takes over the parsed children.
				uint32_t l = Le32(p + at);
				Node sub = ParseDocument(p + at, l);
				n.children = sub.children;
				at += l;
				break;
			}
			default:
				// The size of an unknown value cannot be told, so the next element cannot be found
				// and parsing stops with the children read so far.
				ADD_FAILURE() << "unexpected element type " << n.type;
				return doc;
			}
			doc.children.push_back(n);
		}
		EXPECT_EQ(length - 1, at) << "elements must end at the final zero";
		return doc;
	}

	// A written save split into its header fields and decoded document.
	struct WrittenSave
	{
		Bytes file;
		Bytes document;
		Node root;
	};

	inline WrittenSave Decode(const Bytes& file)
	{
		WrittenSave w;
		w.file = file;
		if (file.size() < 12) { ADD_FAILURE() << "no header"; return w; }
		uint32_t length = Le32(file.data() + 8);
		w.document = Decompress(file.data() + 12, file.size() - 12, length);
		EXPECT_EQ(length, w.document.size()) << "header length is the document length";
		w.root = ParseDocument(w.document.data(), w.document.size());
		return w;
	}

	// Builds a BSON document by hand for reader fixtures, wrong types included.
	class DocBuilder
	{
	public:
		DocBuilder& Int(const std::string& key, int32_t v) { Head(16, key); PutLe32(body, (uint32_t)v); return *this; }
		DocBuilder& Bool(const std::string& key, bool v) { Head(8, key); body.push_back(v ? 1 : 0); return *this; }
		DocBuilder& Str(const std::string& key, const std::string& v)
		{
			Head(2, key);
			PutLe32(body, (uint32_t)v.size() + 1);
			Append(body, v);
			body.push_back(0);
			return *this;
		}
		DocBuilder& Bin(const std::string& key, const Bytes& v, int subtype = 0x80)
		{
			Head(5, key);
			PutLe32(body, (uint32_t)v.size());
			body.push_back((unsigned char)subtype);
			Append(body, v);
			return *this;
		}
		// The finished bytes of sub are copied in, so later calls on sub do not change this
		// document.
		DocBuilder& Doc(const std::string& key, const DocBuilder& sub, bool array = false)
		{
			Head(array ? 4 : 3, key);
			Bytes b = sub.Build();
			Append(body, b);
			return *this;
		}
		// Inserts bytes without a type or key, for elements the other methods cannot produce.
		DocBuilder& Raw(const Bytes& bytes) { Append(body, bytes); return *this; }

		Bytes Build() const
		{
			// The 5 extra bytes are the length field and the final zero: Int("a", 1) makes a body
			// of 7 bytes and a document of 12. The body is left as it is, so building again after
			// more calls works.
			Bytes d;
			PutLe32(d, (uint32_t)body.size() + 5);
			Append(d, body);
			d.push_back(0);
			return d;
		}

	private:
		Bytes body;
		void Head(int type, const std::string& key)
		{
			body.push_back((unsigned char)type);
			Append(body, key);
			body.push_back(0);
		}
	};

	struct Header
	{
		int version = 88;
		int cellSize = 4;
		int cellsWide = 1;
		int cellsHigh = 1;
		// Wider than the 32-bit field, so that -1 stays distinct from a forced length of
		// 0xFFFFFFFF.
		int64_t length = -1; // -1: the document's own length
	};

	inline Bytes SaveFile(const Bytes& document, const Header& h = Header())
	{
		// Header values are cut to one byte and not checked, so limits such as a version that is
		// too new can be tried. The magic takes four bytes here.
		Bytes f = { 'Z', 'R', 'X', '1', (unsigned char)h.version, (unsigned char)h.cellSize,
		            (unsigned char)h.cellsWide, (unsigned char)h.cellsHigh };
		PutLe32(f, h.length < 0 ? (uint32_t)document.size() : (uint32_t)h.length);
		Bytes z = Compress(document);
		Append(f, z);
		return f;
	}

	// "partsPos" with every pixel 0 except the given (pixel index, count) pairs.
	inline Bytes Positions(int pixels, std::vector<std::pair<int, int>> counts)
	{
		Bytes b((size_t)pixels * 3, 0);
		for (auto& c : counts)
		{
			// A count takes three bytes, high byte first: the pair (2, 300) sets bytes 6 to 8 to
			// 0, 1, 44. A repeated pixel keeps its last count, and indexes must be below pixels.
			b[c.first * 3] = (unsigned char)(c.second >> 16);
			b[c.first * 3 + 1] = (unsigned char)(c.second >> 8);
			b[c.first * 3 + 2] = (unsigned char)c.second;
		}
		return b;
	}

	inline Particle MakeParticle(int type, float x, float y)
	{
		Particle p = Particle();
		p.type = type;
		p.x = x;
		p.y = y;
		p.temp = 294.15f;
		return p;
	}

	// Parses bytes into an expanded save, or fails the test with the parse message.
	inline std::unique_ptr<GameSave> Load(const Bytes& file)
	{
		std::unique_ptr<GameSave> save;
		try
		{
			// A throw from the constructor leaves save null, so callers assert the pointer before
			// using it. The explicit Expand() is needed because the constructor ends collapsed.
			save.reset(new GameSave(Chars(file)));
			save->Expand();
		}
		catch (const ParseException& e)
		{
			ADD_FAILURE() << "parse failed: " << e.what();
		}
		return save;
	}

	// The code and message a parse ends with; code 0 when it succeeds.
	struct Outcome
	{
		int code = 0;
		std::string message;
	};

	inline Outcome TryLoad(const Bytes& file)
	{
		Outcome o;
		// Catches ParseException alone; another exception type leaves this function and fails the
		// test instead of passing as an outcome.
		try
		{
			GameSave save(Chars(file));
			save.Expand();
		}
		catch (const ParseException& e)
		{
			o.code = e.code;
			o.message = e.what();
		}
		return o;
	}
}
