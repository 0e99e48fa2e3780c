/*
 * Builds the code bytes in one pass, putting 0 where an operand is not known yet and noting its
 * byte position in a placeholder list. Finish fills in the jump targets and frame sizes itself,
 * and lists the macro and property positions in tables that the loader resolves. Variable offsets
 * are looked up at once in the current scope, so a Declare must come before the Load or Store that
 * names it. Labels count instructions while placeholders count bytes; the two must not be mixed.
 */
#include "particle_programs/Generator.h"
#include "particle_programs/CompileErrors.h"
#include "particle_programs/ProgramImage.h"
#include "base/TextHelpers.h"
#include <cstdio>
#include <iostream>

namespace qim
{
	namespace compiler
	{
		Generator::Generator() : listing(std::cout) {}

		Generator::Generator(std::ostream& listing) : listing(listing) {}

		// {==== scopes and labels

		void Generator::Declare(const std::string& name)
		{
			// With no scope open, current is kNoScope and at() throws std::out_of_range.
			Scope& scope = scopes.at(current);
			const int offset = scope.nextOffset;
			scope.definitions.emplace_back(name, offset);
			// nextOffset includes inherited variables, frameSize just the scope's own: a block
			// opened below two variables starts at 8, and after one Declare has nextOffset 12 but
			// frameSize 4.
			scope.nextOffset += 4;
			scope.frameSize += 4;
			listing << "#declare " << name << " " << offset << "\n";
		}

		void Generator::OpenScope(Scope scope, const std::string& label)
		{
			// Nothing is pushed for an outermost scope, so its Return finds the stack empty and
			// goes back to kNoScope.
			if (current != kNoScope)
				enclosing.push_back(current);
			scopes.push_back(std::move(scope));
			// An index stays valid when scopes grows and moves its elements; a pointer would not.
			current = scopes.size() - 1;
			labels.emplace(label, instructionCount);
			listing << "." << label << "\n";
		}

		void Generator::BeginFunction(const std::string& name)
		{
			// Starts from an empty scope, so outer variables are not visible and offsets begin at
			// 0 again.
			OpenScope(Scope(), name);
		}

		void Generator::BeginBlock(const std::string& name)
		{
			// A block sees everything visible where it opens; its own variables follow those.
			Scope scope;
			if (current != kNoScope)
			{
				// These are copies, so names declared in the block vanish when Return goes back to
				// the outer scope, and the next block reuses their offsets.
				scope.definitions = scopes[current].definitions;
				scope.nextOffset = scopes[current].nextOffset;
			}
			OpenScope(std::move(scope), name);
		}

		void Generator::DefineLabel(const std::string& name)
		{
			// This is the index of the instruction emitted next. After one Const and one Jump it
			// is 2, although the code is already 10 bytes long. A label behind the last
			// instruction is a valid target, the end of the code.
			labels.emplace(name, instructionCount);
			listing << "." << name << "\n";
		}

		std::string Generator::UniqueLabel(const std::string& base)
		{
			// One counter serves every base, so "loop" then "end" give "loop_0_" and "end_1_".
			// Each call makes a new name; a caller must keep the result to jump to it.
			return base + "_" + std::to_string(labelCounter++) + "_";
		}

		// Searching the current scope alone is enough, since BeginBlock has copied the outer
		// definitions into it.
		int Generator::Offset(const std::string& name) const
		{
			// First match: a later declaration of a visible name is never found.
			if (current != kNoScope)
				for (const auto& definition : scopes[current].definitions)
					if (definition.first == name)
						return definition.second;
			throw VariableNotFoundException(name, sourceLine);
		}

		void Generator::CheckName(const std::string& name) const
		{
			if (name.size() > kMaxNameLength)
				throw NameTooLongException(name, sourceLine);
		}

		// }====

		// {==== instructions

		void Generator::Emit(uint8_t opcode, const char* line)
		{
			code.push_back(opcode);
			instructionCount++;
			listing << line << "\n";
		}

		size_t Generator::EmitOperand(uint8_t opcode, uint32_t operand, const std::string& line)
		{
			code.push_back(opcode);
			// Taken after the opcode, so it points at the operand's first byte, where a later
			// patch writes.
			const size_t position = code.size();
			AppendWord(code, operand);
			instructionCount++;
			listing << line << "\n";
			return position;
		}

		void Generator::EmitJump(uint8_t opcode, const std::string& label)
		{
			// A forward jump names a label that is not defined yet, so each jump waits for Finish;
			// the source line is kept for the error thrown there.
			const size_t position = EmitOperand(opcode, 0, std::string(kOpcodeNames[opcode]) + " " + label);
			labelPlaceholders.push_back({position, label, sourceLine});
		}

		void Generator::EmitProperty(uint8_t opcode, const std::string& name)
		{
			CheckName(name);
			const size_t position = EmitOperand(opcode, 0, std::string(kOpcodeNames[opcode]) + " " + name);
			propertyPlaceholders.push_back({position, name, sourceLine});
		}

		// Offset runs before EmitOperand, so an unknown name throws with nothing emitted.
		void Generator::Load(const std::string& name) { EmitOperand(OpLoad, uint32_t(Offset(name)), "load " + name); }
		void Generator::Store(const std::string& name) { EmitOperand(OpStore, uint32_t(Offset(name)), "store " + name); }
		void Generator::Const(const std::string& text) { EmitOperand(OpConst, uint32_t(StringToNumber(text)), "const " + text); }
		void Generator::Inc(const std::string& text) { EmitOperand(OpInc, uint32_t(StringToNumber(text)), "inc " + text); }

		void Generator::ConstMacro(const std::string& name)
		{
			CheckName(name);
			// Uses the same opcode as Const; the loader writes the element number over the 0.
			const size_t position = EmitOperand(OpConst, 0, "const " + name);
			macroPlaceholders.push_back({position, name, sourceLine});
		}

		void Generator::Discard() { Emit(OpDiscard, "discard"); }
		void Generator::Duplicate() { Emit(OpDuplicate, "duplicate"); }
		void Generator::Add() { Emit(OpAdd, "add"); }
		void Generator::Sub() { Emit(OpSub, "sub"); }
		void Generator::Mul() { Emit(OpMul, "mul"); }
		void Generator::Div() { Emit(OpDiv, "div"); }
		void Generator::Neg() { Emit(OpNeg, "neg"); }
		void Generator::Create() { Emit(OpCreate, "create"); }
		void Generator::Transform() { Emit(OpTransform, "transform"); }
		void Generator::GetPart() { Emit(OpGetPart, "getpart"); }
		void Generator::GetPos() { Emit(OpGetPos, "getpos"); }
		void Generator::Kill() { Emit(OpKill, "kill"); }
		void Generator::LoadProp(const std::string& name) { EmitProperty(OpLoadProp, name); }
		void Generator::StoreProp(const std::string& name) { EmitProperty(OpStoreProp, name); }
		void Generator::JumpE(const std::string& label) { EmitJump(OpJumpE, label); }
		void Generator::JumpNE(const std::string& label) { EmitJump(OpJumpNE, label); }
		void Generator::JumpG(const std::string& label) { EmitJump(OpJumpG, label); }
		void Generator::JumpGE(const std::string& label) { EmitJump(OpJumpGE, label); }
		void Generator::JumpL(const std::string& label) { EmitJump(OpJumpL, label); }
		void Generator::JumpLE(const std::string& label) { EmitJump(OpJumpLE, label); }
		void Generator::Jump(const std::string& label) { EmitJump(OpJump, label); }

		void Generator::Return()
		{
			// The frame size is final here: once this scope is closed it never becomes current
			// again, so no Declare can add to it.
			const int frameSize = current != kNoScope ? scopes[current].frameSize : 0;
			EmitOperand(OpReturn, uint32_t(frameSize), "return " + std::to_string(frameSize));
			if (enclosing.empty())
				current = kNoScope;
			else
			{
				current = enclosing.back();
				enclosing.pop_back();
			}
		}

		void Generator::Enter()
		{
			const size_t position = EmitOperand(OpEnter, 0, "enter #");
			// Declarations may still follow, so the scope's index is kept and its frameSize read
			// in Finish. With three variables of its own, Enter and Return both get 12.
			valuePlaceholders.push_back({position, current});
		}

		// }====

		std::vector<uint8_t> Generator::Finish()
		{
			// Both patch loops must run before the code is copied into the image, or the image
			// would keep the zeros.
			for (const Placeholder& placeholder : labelPlaceholders)
			{
				const auto label = labels.find(placeholder.name);
				if (label == labels.end())
					throw SymbolNotFoundException(placeholder.name, placeholder.line);
				listing << "Setting placeholder at " << placeholder.position << " with " << label->second << " for"
				        << placeholder.name << "\n";
				WriteWord(code, placeholder.position, uint32_t(label->second));
			}
			for (const ValuePlaceholder& placeholder : valuePlaceholders)
			{
				const int value = placeholder.scope != kNoScope ? scopes[placeholder.scope].frameSize : 0;
				listing << "Setting value placeholder at " << placeholder.position << " with " << value << "\n";
				WriteWord(code, placeholder.position, uint32_t(value));
			}

			std::vector<uint8_t> image(kImageMagic, kImageMagic + 4);
			image.resize(kImageHeaderSize);
			const auto appendTable = [&image](const std::vector<Placeholder>& entries) {
				const size_t start = image.size();
				for (const Placeholder& entry : entries)
					AppendEntry(image, uint32_t(entry.position), entry.name);
				// The loader walks a table by bytes, so this is its byte length, not its number of
				// entries.
				return uint32_t(image.size() - start);
			};
			// The loader expects macros, then properties, then code, so the order of these appends
			// matters. Entry positions count from the start of the code, so the size of the tables
			// does not shift them.
			WriteWord(image, kMacroLengthOffset, appendTable(macroPlaceholders));
			WriteWord(image, kPropertyLengthOffset, appendTable(propertyPlaceholders));
			WriteWord(image, kCodeLengthOffset, uint32_t(code.size()));
			image.insert(image.end(), code.begin(), code.end());
			listing.flush();

			// A copy for looking at; a folder that cannot be written to costs nothing else.
			if (!dumpPath.empty())
				if (FILE* file = std::fopen(dumpPath.c_str(), "wb"))
				{
					std::fwrite(image.data(), 1, image.size(), file);
					std::fclose(file);
				}
			return image;
		}
	}
}
