/*
 * Runs a scripted HTTP peer in a Python child process and talks to it only through files in one
 * temporary folder. The constructor writes the server and its action list there, starts the child
 * and polls for the port file, which the child writes once it is listening. Request logs come back
 * the same way, and Release signals by creating a file. Both sides must agree on the file names
 * and on the order of the arguments.
 */
#include "TestHttpServer.h"
#include "TestPeerSupport.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// Connections are served one after another, so a sleep or hold delays the next accept too. Bytes
// past a request's body stay in pending for the next read: with Content-Length 5 and 8 bytes after
// the blank line, 5 are logged and 3 carried over. Files appear by rename, so a polling reader
// never sees half of one.
const char kServerScript[] = R"PY(
import os, socket, sys, threading, time

port_file, script_file, log_dir, lifetime = sys.argv[1], sys.argv[2], sys.argv[3], float(sys.argv[4])
# Never outlive the test, whatever the client does.
threading.Timer(lifetime, lambda: os._exit(0)).start()

connections = []
with open(script_file) as script:
    for line in script:
        words = line.split()
        if not words:
            continue
        if words[0] == 'conn':
            connections.append([])
        else:
            connections[-1].append(words)

server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
server.bind(('127.0.0.1', 0))
server.listen(8)
with open(port_file + '.tmp', 'w') as out:
    out.write(str(server.getsockname()[1]))
os.rename(port_file + '.tmp', port_file)

def read_request(peer, pending):
    while b'\r\n\r\n' not in pending:
        data = peer.recv(65536)
        if not data:
            return None, pending
        pending += data
    head, rest = pending.split(b'\r\n\r\n', 1)
    length = 0
    for line in head.split(b'\r\n')[1:]:
        name, _, value = line.partition(b':')
        if name.strip().lower() == b'content-length':
            length = int(value.strip())
    while len(rest) < length:
        data = peer.recv(65536)
        if not data:
            break
        rest += data
    return head + b'\r\n\r\n' + rest[:length], rest[length:]

requests = 0
for actions in connections:
    peer, _ = server.accept()
    pending = b''
    try:
        for action in actions:
            if action[0] == 'read':
                request, pending = read_request(peer, pending)
                if request is None:
                    break
                path = os.path.join(log_dir, 'request-%d' % requests)
                requests += 1
                with open(path + '.tmp', 'wb') as out:
                    out.write(request)
                os.rename(path + '.tmp', path)
            elif action[0] == 'send':
                peer.sendall(bytes.fromhex(action[1]))
            elif action[0] == 'sleep':
                time.sleep(int(action[1]) / 1000.0)
            elif action[0] == 'hold':
                while not os.path.exists(os.path.join(log_dir, 'release')):
                    time.sleep(0.002)
            elif action[0] == 'close':
                break
    except OSError:
        pass
    peer.close()
os._exit(0)
)PY";

} // namespace

TestHttpServer::TestHttpServer(const std::vector<Connection>& connections, int lifetimeSeconds)
{
	// mkdtemp fills in the X's in place, so this must be a writable array.
	char pattern[] = "/tmp/vantorel-http-XXXXXX";
	if (!mkdtemp(pattern))
		return;
	folder_ = pattern;

	std::ofstream(folder_ + "/server.py") << kServerScript;
	{
		// The inner scope closes, and so flushes, the script before the child can open it.
		std::ofstream script(folder_ + "/script.txt");
		for (const Connection& connection : connections)
		{
			script << "conn\n";
			for (const Action& action : connection)
			{
				switch (action.kind)
				{
				case Action::Read: script << "read\n"; break;
				// An empty send is left out, since its line would have no second word for the
				// server to decode.
				case Action::Send: if (!action.bytes.empty()) script << "send " << HexBytes(action.bytes) << "\n"; break;
				case Action::Sleep: script << "sleep " << action.milliseconds << "\n"; break;
				case Action::Hold: script << "hold\n"; break;
				case Action::Close: script << "close\n"; break;
				}
			}
		}
	}

	std::string serverPath = folder_ + "/server.py", portPath = folder_ + "/port",
	            scriptPath = folder_ + "/script.txt", lifetime = std::to_string(lifetimeSeconds);
	child_ = StartPython({serverPath, portPath, scriptPath, folder_, lifetime});
	if (child_ < 0)
		return;

	for (int waited = 0; waited < 15000; waited += 10)
	{
		std::string text;
		if (ReadWholeFile(portPath, text) && !text.empty())
		{
			port_ = atoi(text.c_str());
			return;
		}
		// Notices a child that ended early, such as exit code 127 when python3 cannot be run,
		// without waiting out the 15 seconds.
		if (waitpid(child_, nullptr, WNOHANG) == child_)
		{
			// waitpid has already reaped the child, so its id may be reused and the destructor
			// must not kill it.
			child_ = -1;
			return;
		}
		std::this_thread::sleep_for(std::chrono::milliseconds(10));
	}
}

TestHttpServer::~TestHttpServer()
{
	EndPeer(child_, folder_);
}

void TestHttpServer::Release() const
{
	// Only the file's existence counts, and it stays, so later holds pass at once.
	std::ofstream(folder_ + "/release") << "go";
}

std::string TestHttpServer::Url(const std::string& path) const
{
	return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::string TestHttpServer::Request(int index) const
{
	// Numbering starts at 0 and runs on across connections.
	std::string path = folder_ + "/request-" + std::to_string(index);
	for (int waited = 0; waited < 5000; waited += 10)
	{
		std::string text;
		if (ReadWholeFile(path, text))
			return text;
		std::this_thread::sleep_for(std::chrono::milliseconds(10));
	}
	return std::string();
}
