/*
 * Settles paths, preferences and the window manager before the first window opens. FromStartFolder
 * works from the current folder, so it must run before EnterDataDirectory changes it, and that in
 * turn before the first use of Client reads the preferences. StartWindowManager needs the settings
 * from ReadStartupSettings and the desktop size StartVideo records in Video().
 */
#include "app/Startup.h"
#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include "app/Video.h"
#include "client/Client.h"
#include "graphics/Graphics.h"
#include "base/TextHelpers.h"
#include "ui/WindowManager.h"

std::string FromStartFolder(const std::string& path)
{
	if (path.empty() || path[0] == '/')
		return path;
	// With a null buffer getcwd allocates the result with malloc, hence std::free as the deleter.
	std::unique_ptr<char, void (*)(void*)> here(getcwd(nullptr, 0), std::free);
	if (!here)
		return path; // a folder we may not name: the path is the best we have
	std::string folder = here.get();
	// In the root folder the separator is left out: "/" and "a" give "/a", not "//a".
	return folder + (folder.back() == '/' ? "" : "/") + path;
}

bool EnterDataDirectory(const std::string& folder)
{
	if (folder.empty() || chdir(folder.c_str()) == 0)
		return true;
	std::fprintf(stderr, "Cannot use the data folder \"%s\": %s\n", folder.c_str(), std::strerror(errno));
	return false;
}

StartupSettings ReadStartupSettings(const CommandLineOptions& options)
{
	Client& client = Client::Ref();
	StartupSettings settings;
	int scale = client.GetPrefInteger("Scale", 1);
	settings.fullscreen = client.GetPrefBool("Fullscreen", false);
	if (options.at("kiosk") == "true")
	{
		settings.fullscreen = true;
		client.SetPrefBool("Fullscreen", true);
	}
	if (!options.at("scale").empty())
	{
		scale = StringToNumber(options.at("scale"));
		client.SetPrefInteger("Scale", scale); // kept as given, even when this run cannot use it
	}
	const std::string& proxy = options.at("proxy");
	// "false" clears the stored proxy and leaves settings.proxy empty for this run.
	if (proxy == "false")
		client.SetPrefString("Proxy", "");
	else if (!proxy.empty())
	{
		settings.proxy = proxy;
		client.SetPrefString("Proxy", proxy);
	}
	else
		settings.proxy = client.GetPrefString("Proxy", "");
	// A scale of 3 is stored as 3 but runs as 1.
	settings.scale = scale == 1 || scale == 2 ? scale : 1;
	return settings;
}

std::unique_ptr<Graphics> StartWindowManager(const StartupSettings& settings)
{
	std::unique_ptr<Graphics> raster(new Graphics());
	ui::WindowManager& manager = ui::WindowManager::Ref();
	// The manager gets a raw pointer, so the returned raster must outlive its use there.
	manager.SetGraphics(raster.get());
	manager.SetScale(settings.scale);
	manager.SetFullscreen(settings.fullscreen);
	// Without a desktop (the dummy driver reports 0 x 0) the window's own size is the largest.
	const VideoState& video = Video();
	if (video.desktopWidth > 0 && video.desktopHeight > 0)
		manager.SetMaxSize(video.desktopWidth, video.desktopHeight);
	else
		manager.SetMaxSize(WINDOWW, WINDOWH);
	manager.Start(WINDOWW, WINDOWH);
	manager.SetFastQuit(Client::Ref().GetPrefBool("FastQuit", true));
	return raster;
}
