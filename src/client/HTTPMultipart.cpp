// HTTPMultipart.cpp: "multipart/form-data" POSTs on top of the request functions of HTTP.cpp.
#include "client/HTTP.h"

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace
{

const char kBoundaryAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int kBoundaryCharacters = 62;
constexpr size_t kMaxBoundaryLength = 31;

int AlphabetIndex(unsigned char byte)
{
	if (byte >= '0' && byte <= '9')
		return byte - '0';
	if (byte >= 'A' && byte <= 'Z')
		return 10 + byte - 'A';
	if (byte >= 'a' && byte <= 'z')
		return 36 + byte - 'a';
	return -1;
}

// The field part of a part name: a file part "field:file" contributes its field.
std::string FieldName(const char* name)
{
	const char* colon = strchr(name, ':');
	return colon ? std::string(name, colon - name) : std::string(name);
}

// Lays out the body for the given parts; false when no boundary fits or the body would not fit
// the request's int length.
bool BuildBody(const char* const* names, const char* const* parts, const std::vector<size_t>& lengths,
               std::string& body, char boundary[32])
{
	size_t count = lengths.size();
	if (!HttpMultipartBoundary(boundary, parts, lengths.data(), count))
		return false;

	for (size_t i = 0; i < count; i++)
	{
		body += "--";
		body += boundary;
		body += "\r\nContent-transfer-encoding: binary\r\n";
		const char* colon = strchr(names[i], ':');
		if (colon)
		{
			body += "content-disposition: form-data; name=\"";
			body.append(names[i], colon - names[i]);
			body += "\"; filename=\"";
			body += colon + 1;
			body += "\"\r\n\r\n";
		}
		else
		{
			body += "content-disposition: form-data; name=\"";
			body += names[i];
			body += "\"\r\n\r\n";
		}
		body.append(parts[i], lengths[i]);
		body += "\r\n";
	}
	body += "--";
	body += boundary;
	body += "--\r\n";
	return body.size() <= size_t(INT_MAX);
}

} // namespace

bool HttpMultipartBoundary(char boundary[32], const char* const* parts, const size_t* lengths,
                           size_t count)
{
	size_t length = 0;
	boundary[0] = 0;
	while (true)
	{
		size_t counters[kBoundaryCharacters] = {};
		for (size_t part = 0; part < count; part++)
		{
			const unsigned char* bytes = reinterpret_cast<const unsigned char*>(parts[part]);
			size_t size = lengths[part];
			// Every place the boundary so far occurs (everywhere while it is empty) with a byte
			// after it votes for that byte as the next character.
			for (size_t at = 0; at + length < size; at++)
			{
				if (length && memcmp(bytes + at, boundary, length))
					continue;
				int index = AlphabetIndex(bytes[at + length]);
				if (index >= 0)
					counters[index]++;
			}
		}
		int rarest = 0;
		for (int i = 1; i < kBoundaryCharacters; i++)
			if (counters[i] < counters[rarest])
				rarest = i;
		boundary[length++] = kBoundaryAlphabet[rarest];
		boundary[length] = 0;
		if (counters[rarest] == 0)
			return true;
		if (length == kMaxBoundaryLength)
			return false;
	}
}

HttpConnection* HttpStartMultipartPost(const char* url, const char* const* names,
                                       const char* const* parts, const int* lengths,
                                       const char* user, const char* password,
                                       const char* session)
{
	std::string body;
	char boundary[32] = "";
	if (names)
	{
		std::vector<size_t> sizes;
		for (size_t i = 0; names[i]; i++)
			sizes.push_back(lengths ? (lengths[i] > 0 ? size_t(lengths[i]) : 0) : strlen(parts[i]));
		if (!BuildBody(names, parts, sizes, body, boundary))
			return nullptr;
	}

	HttpConnection* connection =
		HttpStartRequest(nullptr, url, body.empty() ? nullptr : body.data(), int(body.size()), 0);
	if (!connection)
		return nullptr;

	// The service signs the list of part names along with the credentials it already knows.
	if (user && password && names)
	{
		std::string objects;
		for (size_t i = 0; names[i]; i++)
		{
			if (i)
				objects += ' ';
			objects += FieldName(names[i]);
		}
		HttpAppendHeader(connection, "X-Auth-Objects", objects.c_str());
	}
	HttpAddAuthHeaders(connection, user, password, session);
	if (!body.empty())
	{
		std::string type = std::string("multipart/form-data, boundary=") + boundary;
		HttpAppendHeader(connection, "Content-type", type.c_str());
	}
	return connection;
}

char* HttpMultipartPost(const char* url, const char* const* names, const char* const* parts,
                        const int* lengths, const char* user, const char* password,
                        const char* session, int* status, int* length)
{
	HttpConnection* connection =
		HttpStartMultipartPost(url, names, parts, lengths, user, password, session);
	if (!connection)
	{
		if (status)
			*status = 600;
		if (length)
			*length = 0;
		return nullptr;
	}
	return HttpFinishRequest(connection, status, length);
}
