// The particle-program code generator: the parser calls one emitter per construct, the
// generator appends the instruction (ProgramImage.h), keeps the variable scopes, writes a
// listing line for everything it emits, and Finish patches the jump targets and frame sizes and
// packs the program image. Element numbers and property offsets are left to the loader, so one
// image loads into any simulation.
#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qim
{
	namespace compiler
	{
		class Generator
		{
		public:
			Generator();                              // listing to standard output
			explicit Generator(std::ostream& listing); // the stream must outlive the generator

			// Where Finish dumps the image ("test.qvm" in the working directory by default);
			// empty writes no file.
			void SetDumpPath(std::string path) { dumpPath = std::move(path); }
			// The source line the next emitted code comes from, for the errors' line().
			void SetLine(int line) { sourceLine = line; }

			// scopes and labels
			void Declare(const std::string& name);
			void BeginFunction(const std::string& name);
			void BeginBlock(const std::string& name);
			void DefineLabel(const std::string& name);
			std::string UniqueLabel(const std::string& base);

			// instructions
			void Load(const std::string& name);
			void Store(const std::string& name);
			void Const(const std::string& text);
			void ConstMacro(const std::string& name);
			void Inc(const std::string& text);
			void Discard();
			void Duplicate();
			void Add();
			void Sub();
			void Mul();
			void Div();
			void Neg();
			void Create();
			void Transform();
			void GetPart();
			void GetPos();
			void Kill();
			void LoadProp(const std::string& name);
			void StoreProp(const std::string& name);
			void JumpE(const std::string& label);
			void JumpNE(const std::string& label);
			void JumpG(const std::string& label);
			void JumpGE(const std::string& label);
			void JumpL(const std::string& label);
			void JumpLE(const std::string& label);
			void Jump(const std::string& label);
			void Return(); // also closes the current scope
			void Enter();  // its operand is the scope's frame size as it stands at Finish

			// Patches the placeholders, dumps and returns the image.
			std::vector<uint8_t> Finish();

		private:
			struct Scope
			{
				std::vector<std::pair<std::string, int>> definitions; // in declaration order
				int nextOffset = 0;
				int frameSize = 0;
			};
			struct Placeholder
			{
				size_t position;  // of the 4-byte operand, in the code
				std::string name; // label, macro or property name
				int line;
			};
			struct ValuePlaceholder
			{
				size_t position;
				size_t scope;     // index into scopes: closed scopes stay there
			};

			void Emit(uint8_t opcode, const char* listing);
			size_t EmitOperand(uint8_t opcode, uint32_t operand, const std::string& listing);
			void EmitJump(uint8_t opcode, const std::string& label);
			void EmitProperty(uint8_t opcode, const std::string& name);
			void OpenScope(Scope scope, const std::string& label);
			int Offset(const std::string& name) const;
			void CheckName(const std::string& name) const;

			std::ostream& listing;
			std::string dumpPath = "test.qvm";
			int sourceLine = -1;

			std::vector<uint8_t> code;
			int instructionCount = 0;
			std::vector<Scope> scopes;          // every scope ever opened
			static constexpr size_t kNoScope = size_t(-1);
			size_t current = kNoScope;
			std::vector<size_t> enclosing;      // the scope stack
			int labelCounter = 0;
			std::unordered_map<std::string, int> labels; // name -> instruction index, first definition wins
			std::vector<Placeholder> labelPlaceholders;
			std::vector<ValuePlaceholder> valuePlaceholders;
			std::vector<Placeholder> macroPlaceholders;
			std::vector<Placeholder> propertyPlaceholders;
		};
	}
}
