/*
 * Runs a Python child process as the service and talks to it in two ways: commands go over a
 * control socket, one text line each with one line back, and the requests it got come back as log
 * files in a shared scratch folder. The constructor has to get through folder, child, ports file
 * and control connection in that order; when a step fails, servicePort_ ends as 0, which is what
 * Started() tests. Free text crosses both ways as hex words, so blanks and line breaks in it
 * cannot split a command or a log line.
 */
#include "FakeService.h"
#include "TestPeerSupport.h"

#include "json/Elements.h"
#include "json/Reader.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

const char kScript[] = VANTOREL_SOURCE_DIR "/tests/client/fake_service.py";

// Hex for a command word; "-" stands for no bytes, so that the word is never empty.
std::string Hex(const std::string& bytes)
{
	return bytes.empty() ? "-" : HexBytes(bytes);
}

// Knows lower-case digits only; any other character, an upper-case letter included, counts as 0.
int HexDigit(char c)
{
	if (c >= '0' && c <= '9')
		return c - '0';
	if (c >= 'a' && c <= 'f')
		return c - 'a' + 10;
	return 0;
}

// Reverses Hex: "-" and an empty word both give no bytes, and an odd last digit is dropped. "4a6f"
// gives 4 * 16 + 10 = 74 and 6 * 16 + 15 = 111, the text "Jo".
std::string Unhex(const std::string& hex)
{
	std::string bytes;
	if (hex == "-")
		return bytes;
	for (size_t i = 0; i + 1 < hex.size(); i += 2)
		bytes += char(HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1]));
	return bytes;
}

std::string JsonText(const std::string& text)
{
	std::string out = "\"";
	// Read as unsigned, so that bytes from 0x80 up are not negative and taken for control
	// characters; they pass through unchanged, which keeps UTF-8 text whole.
	for (unsigned char c : text)
	{
		if (c == '"' || c == '\\')
			out += '\\', out += char(c);
		else if (c < 0x20)
		{
			char escaped[8];
			snprintf(escaped, sizeof(escaped), "\\u%04x", c);
			out += escaped;
		}
		else
			out += char(c);
	}
	return out + "\"";
}

// The words of the "fault" command. A Fault added to the enum needs its word here, or SetFault
// sends an empty one.
const char* FaultName(FakeService::Fault fault)
{
	switch (fault)
	{
	case FakeService::Fault::Stall: return "stall";
	case FakeService::Fault::CloseMidBody: return "close-mid-body";
	case FakeService::Fault::Chunked: return "chunked";
	case FakeService::Fault::Continue: return "continue";
	case FakeService::Fault::BadStatusLine: return "bad-status-line";
	case FakeService::Fault::Html404: return "html-404";
	case FakeService::Fault::Html200: return "html-200";
	case FakeService::Fault::EndlessHeader: return "endless-header";
	case FakeService::Fault::HugeLength: return "huge-length";
	case FakeService::Fault::NegativeLength: return "negative-length";
	case FakeService::Fault::JsonNestingBomb: return "json-bomb";
	case FakeService::Fault::DamagedImage: return "bad-vti";
	case FakeService::Fault::HugeImage: return "huge-vti";
	case FakeService::Fault::DamagedSave: return "bad-save";
	}
	return "";
}

// Each line is a kind followed by up to three hex words. Headers and parts are appended in the
// order of their lines, for the other kinds the last line counts, and unknown kinds are passed
// over.
FakeService::Request ParseLog(const std::string& text)
{
	FakeService::Request request;
	std::istringstream lines(text);
	std::string line;
	while (std::getline(lines, line))
	{
		std::istringstream words(line);
		// Declared inside the loop, so a line with fewer words leaves the rest empty instead of
		// keeping those of the line before.
		std::string kind, a, b, c;
		words >> kind >> a >> b >> c;
		if (kind == "role")
			request.role = Unhex(a);
		else if (kind == "method")
			request.method = Unhex(a);
		else if (kind == "target")
			request.target = Unhex(a);
		else if (kind == "path")
			request.path = Unhex(a);
		else if (kind == "header")
			request.headers.emplace_back(Unhex(a), Unhex(b));
		else if (kind == "part")
			request.parts.push_back({Unhex(a), Unhex(b), Unhex(c)});
		else if (kind == "body")
			request.body = Unhex(a);
		else if (kind == "raw")
			request.raw = Unhex(a);
	}
	return request;
}

// A whole number from a JSON text, 0 when it is none.
int NumberOf(const std::string& json)
{
	return atoi(json.c_str());
}

} // namespace

// The comparison respects letter case, so a test also checks the spelling that was sent. The
// pointer leads into this request's own list and must not outlive the request.
const std::string* FakeService::Request::Header(const std::string& name) const
{
	for (const auto& header : headers)
		if (header.first == name)
			return &header.second;
	return nullptr;
}

std::string FakeService::Request::Query(const std::string& key) const
{
	size_t question = target.find('?');
	if (question == std::string::npos)
		return std::string();
	// The "&" in front lets the first key match like the later ones, and keeps "Key" from matching
	// inside "MyKey".
	std::string query = "&" + target.substr(question + 1);
	size_t at = query.find("&" + key + "=");
	if (at == std::string::npos)
		return std::string();
	// Steps over "&", the key and "=". For "&ID=5&Key=x" and "ID" the value starts at 0 + 2 + 2 =
	// 4 and ends at the next "&", at 5. For the last key find gives npos, and substr stops at the
	// end of the text.
	at += key.size() + 2;
	return query.substr(at, query.find('&', at) - at);
}

const FakeService::Request::Part* FakeService::Request::FindPart(const std::string& name) const
{
	for (const Part& part : parts)
		if (part.name == name)
			return &part;
	return nullptr;
}

FakeService::FakeService(int lifetimeSeconds)
{
	char pattern[] = "/tmp/vantorel-service-XXXXXX";
	if (!mkdtemp(pattern))
		return;
	folder_ = pattern;

	std::string lifetime = std::to_string(lifetimeSeconds), portsPath = folder_ + "/ports";
	child_ = StartPython({kScript, folder_, lifetime});
	if (child_ < 0)
		return;

	int controlPort = 0;
	// Looks every 10 ms for up to about 15 seconds. A ports file that exists but is still empty
	// counts as not ready.
	for (int waited = 0; waited < 15000 && !controlPort; waited += 10)
	{
		std::string text;
		if (ReadWholeFile(portsPath, text) && !text.empty())
		{
			std::istringstream(text) >> servicePort_ >> staticPort_ >> controlPort;
			break;
		}
		// A child that has already ended will write no ports, so the wait stops early. This call
		// has also reaped it, and child_ is reset so that the destructor does not hand on a
		// process id the system may have given away again.
		if (waitpid(child_, nullptr, WNOHANG) == child_)
		{
			child_ = -1;
			return;
		}
		std::this_thread::sleep_for(std::chrono::milliseconds(10));
	}

	control_ = socket(AF_INET, SOCK_STREAM, 0);
	sockaddr_in address = {};
	address.sin_family = AF_INET;
	address.sin_port = htons(uint16_t(controlPort));
	address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
	// Bounds each wait in Command, so a silent service cannot hang the test for good.
	timeval timeout = {10, 0};
	if (control_ < 0 || setsockopt(control_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout)) != 0 ||
	    connect(control_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
		servicePort_ = 0;
}

// Also runs after an early return of the constructor, when child_ may be negative and folder_
// empty.
FakeService::~FakeService()
{
	if (control_ >= 0)
		close(control_);
	EndPeer(child_, folder_);
}

std::string FakeService::ServiceHost() const
{
	return "127.0.0.1:" + std::to_string(servicePort_);
}

std::string FakeService::StaticHost() const
{
	return "127.0.0.1:" + std::to_string(staticPort_);
}

ClientConfig FakeService::Config(const std::string& workingFolder) const
{
	ClientConfig config;
	config.workingFolder = workingFolder;
	config.serviceHost = ServiceHost();
	config.staticHost = StaticHost();
	return config;
}

// Sends one line and blocks until the answer line, so commands take effect one after another. Line
// must hold no line break of its own. Failures come back as texts starting with "error", which the
// setters drop and State turns into an empty text.
std::string FakeService::Command(const std::string& line) const
{
	if (control_ < 0)
		return "error not started";
	std::string out = line + "\n";
	// Without MSG_NOSIGNAL, writing to a service that has gone would end the whole test program
	// with SIGPIPE.
	if (send(control_, out.data(), out.size(), MSG_NOSIGNAL) != ssize_t(out.size()))
		return "error send";
	std::string answer;
	char byte;
	// Read byte by byte so that nothing after the line break is taken. A timeout or a closed
	// connection ends the loop too and leaves what had arrived.
	while (recv(control_, &byte, 1, 0) == 1 && byte != '\n')
		answer += byte;
	return answer;
}

void FakeService::AddUser(const std::string& name, const std::string& password, int id,
                          const std::string& elevation)
{
	Command("user " + Hex(name) + " " + Hex(password) + " " + std::to_string(id) + " " + Hex(elevation));
}

void FakeService::AddSave(const Save& save)
{
	std::string tags;
	for (const std::string& tag : save.tags)
		tags += (tags.empty() ? "" : ",") + JsonText(tag);
	// Data is hex inside the JSON text, and the whole text is then encoded once more as a command
	// word. Empty data is written as "" here, not as the "-" of a command word.
	std::string json = "{\"id\":" + std::to_string(save.id) + ",\"date\":" + std::to_string(save.date) +
	                   ",\"name\":" + JsonText(save.name) + ",\"description\":" + JsonText(save.description) +
	                   ",\"user\":" + JsonText(save.user) + ",\"published\":" + (save.published ? "true" : "false") +
	                   ",\"up\":" + std::to_string(save.scoreUp) + ",\"down\":" + std::to_string(save.scoreDown) +
	                   ",\"version\":" + std::to_string(save.version) + ",\"views\":" + std::to_string(save.views) +
	                   ",\"tags\":[" + tags + "],\"data\":\"" + (save.data.empty() ? "" : Hex(save.data)) +
	                   "\",\"thumb\":[" + std::to_string(save.thumbWidth) + "," + std::to_string(save.thumbHeight) +
	                   "]}";
	Command("save " + Hex(json));
}

void FakeService::SetFault(const std::string& pathPrefix, Fault fault, int times)
{
	Command("fault " + Hex(pathPrefix) + " " + FaultName(fault) + " " + std::to_string(times));
}

void FakeService::SetReply(const std::string& pathPrefix, int status, const std::string& body, int times)
{
	Command("reply " + Hex(pathPrefix) + " " + std::to_string(status) + " " + Hex(body) + " " +
	        std::to_string(times));
}

// The name is sent as it is, so it has to be a single word; only the JSON text is encoded.
void FakeService::SetState(const std::string& name, const std::string& json)
{
	Command("set " + name + " " + Hex(json));
}

void FakeService::ClearFaults()
{
	Command("clear");
}

std::string FakeService::State(const std::string& name) const
{
	std::string answer = Command("get " + name);
	// The value is the hex word after "ok "; any other answer gives an empty text.
	return answer.compare(0, 3, "ok ") == 0 ? Unhex(answer.substr(3)) : std::string();
}

std::pair<std::string, std::string> FakeService::Session(int userID) const
{
	json::Object sessions;
	try
	{
		std::istringstream in(State("sessions"));
		json::Reader::Read(sessions, in);
	}
	catch (const json::Exception&)
	{
		return {};
	}
	json::Array& issued = sessions[std::to_string(userID)];
	// The entry of a logged-in user holds exactly two texts, the id and then the key; anything
	// else counts as no session.
	if (issued.Size() != 2)
		return {};
	return {static_cast<json::String&>(issued[0]).Value(), static_cast<json::String&>(issued[1]).Value()};
}

int FakeService::MostConcurrentConnections() const
{
	return NumberOf(State("most_active"));
}

int FakeService::RequestCount() const
{
	return NumberOf(State("requests"));
}

// Indexes start at 0, one log file per request.
FakeService::Request FakeService::RequestAt(int index) const
{
	std::string path = folder_ + "/request-" + std::to_string(index);
	for (int waited = 0; waited < 5000; waited += 10)
	{
		std::string text;
		if (ReadWholeFile(path, text))
			return ParseLog(text);
		std::this_thread::sleep_for(std::chrono::milliseconds(10));
	}
	return Request();
}

std::vector<FakeService::Request> FakeService::Requests() const
{
	std::vector<Request> requests;
	// The count is taken once, so requests arriving during the loop are left out.
	int count = RequestCount();
	for (int i = 0; i < count; i++)
		requests.push_back(RequestAt(i));
	return requests;
}

std::string FakeService::AllRequestBytes() const
{
	std::string bytes;
	for (const Request& request : Requests())
		bytes += request.raw;
	return bytes;
}
