// The file system table (global fs too): plain file and folder operations on any path, each
// answering success as a boolean (list: a table, or nil). A failed operation raises nothing;
// only a path that is not a string or a number does, as Lua's own argument error.
//
// Lua errors are longjmps here (the C build): paths stay Lua's strings, and the calls below are
// the C library's.
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <lua.hpp>
#include "client/Client.h"
#include "client/FileHelpers.h"
#include "scripting/LuaTables.h"

namespace
{
	bool Status(const char* path, struct stat& status)
	{
		return stat(path, &status) == 0;
	}

	int PushAnswer(lua_State* L, bool answer)
	{
		lua_pushboolean(L, answer);
		return 1;
	}

	int List(lua_State* L)
	{
		const char* path = luaL_checkstring(L, 1);
		DIR* folder = opendir(path);
		if (!folder)
		{
			lua_pushnil(L);
			return 1;
		}
		lua_newtable(L);
		int n = 0;
		while (dirent* entry = readdir(folder))
		{
			if (!std::strcmp(entry->d_name, ".") || !std::strcmp(entry->d_name, ".."))
				continue;
			lua_pushstring(L, entry->d_name);
			lua_rawseti(L, -2, ++n);
		}
		closedir(folder);
		return 1;
	}

	int Exists(lua_State* L)
	{
		struct stat status;
		return PushAnswer(L, Status(luaL_checkstring(L, 1), status));
	}

	int IsFile(lua_State* L)
	{
		struct stat status;
		return PushAnswer(L, Status(luaL_checkstring(L, 1), status) && S_ISREG(status.st_mode));
	}

	int IsDirectory(lua_State* L)
	{
		struct stat status;
		return PushAnswer(L, Status(luaL_checkstring(L, 1), status) && S_ISDIR(status.st_mode));
	}

	bool MakeFolder(const char* path) noexcept
	{
		try
		{
			return Client::MakeDirectory(path) == 0;
		}
		catch (...)
		{
			return false;
		}
	}

	int MakeDirectoryCall(lua_State* L)
	{
		return PushAnswer(L, MakeFolder(luaL_checkstring(L, 1)));
	}

	int RemoveDirectory(lua_State* L)
	{
		return PushAnswer(L, rmdir(luaL_checkstring(L, 1)) == 0);
	}

	// unlink rather than remove: remove would take an empty folder too.
	int RemoveFile(lua_State* L)
	{
		return PushAnswer(L, unlink(luaL_checkstring(L, 1)) == 0);
	}

	// rename would replace a target that exists; this keeps it and fails.
	bool MoveKeepingTarget(const char* from, const char* to) noexcept
	{
		try
		{
			return RenameFileKeepingOthers(from, to);
		}
		catch (...)
		{
			return false;
		}
	}

	int Move(lua_State* L)
	{
		const char* from = luaL_checkstring(L, 1);
		const char* to = luaL_checkstring(L, 2);
		return PushAnswer(L, MoveKeepingTarget(from, to));
	}

	// The target is emptied before the source is read, so copying a file onto itself (under
	// any of its names) would lose it: that is refused.
	bool CopyFile(const char* from, const char* to)
	{
		struct stat source, target;
		if (Status(from, source) && Status(to, target) && source.st_dev == target.st_dev && source.st_ino == target.st_ino)
			return false;
		// A FIFO or device as the source would wait or never end.
		const int descriptor = OpenRegularFile(from, O_RDONLY);
		FILE* in = descriptor >= 0 ? fdopen(descriptor, "rb") : nullptr;
		if (!in)
		{
			if (descriptor >= 0)
				close(descriptor);
			return false;
		}
		FILE* out = std::fopen(to, "wb");
		if (!out)
		{
			std::fclose(in);
			return false;
		}
		bool ok = true;
		char buffer[4096];
		while (ok)
		{
			const size_t got = std::fread(buffer, 1, sizeof buffer, in);
			if (got && std::fwrite(buffer, 1, got, out) != got)
				ok = false;
			if (got < sizeof buffer)
			{
				if (std::ferror(in))
					ok = false;
				break;
			}
		}
		if (std::fclose(in) != 0)
			ok = false;
		if (std::fclose(out) != 0)
			ok = false;
		return ok;
	}

	int Copy(lua_State* L)
	{
		const char* from = luaL_checkstring(L, 1);
		const char* to = luaL_checkstring(L, 2);
		return PushAnswer(L, CopyFile(from, to));
	}

	const luaL_Reg fileSystemFunctions[] = {
		{ "list", List },
		{ "exists", Exists },
		{ "isFile", IsFile },
		{ "isDirectory", IsDirectory },
		{ "makeDirectory", MakeDirectoryCall },
		{ "removeDirectory", RemoveDirectory },
		{ "removeFile", RemoveFile },
		{ "move", Move },
		{ "copy", Copy },
		{ nullptr, nullptr },
	};
}

void BuildFileSystemTable(lua_State* L)
{
	RegisterLuaTable(L, "fileSystem", "fs", fileSystemFunctions);
}
