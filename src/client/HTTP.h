// HTTP.h: a small HTTP/1.1 client over non-blocking BSD sockets, plain "http://" only.
// One HttpConnection per request; a caller either waits for it (HttpFinishRequest) or polls it
// once per pass of its own loop (HttpPollRequest). Failures are status codes, never exceptions.
//
// Bodies handed out are malloc'd, owned by the caller (free()), and always followed by one zero
// byte beyond the reported length so they can be read as text.
//
// Status codes of the client itself (HTTP statuses of a complete reply are passed through):
//   600 internal client error (socket, connect, send or receive failed; peer closed early)
//   601 unsupported protocol (URL cannot be split)
//   602 server not found (name resolution failed)
//   603 malformed response (bad status line, or a length or line beyond the client's bounds)
//   604 network not available (HttpInit not called, proxy unresolvable, or after HttpShutdown)
//   605 request timed out (no progress for longer than the stall limit)
//
// Threads: the module state is written only by HttpInit/HttpShutdown, before the first and after
// the last request. Each connection is used by one thread at a time.
#pragma once

#include <cstddef>

struct HttpConnection;

// proxy: "host[:port]" (port 80 when absent) or null for direct connections.
void HttpInit(const char* proxy);
void HttpShutdown();

// Longest time without progress before a request ends with 605, on ClientClock's milliseconds.
// Default 15000 ms. HttpFinishRequest waits on the socket in slices of real time, so a test that
// installs a fake clock polls a stalled request and moves the clock on instead.
void HttpSetStallLimit(int milliseconds);
int HttpGetStallLimit();

// Largest reply body accepted; a reply announcing or sending more ends with 603.
constexpr size_t kHttpMaxBodyBytes = 64u * 1024u * 1024u;
// Longest single header, status or chunk-size line accepted; a longer one ends with 603.
constexpr size_t kHttpMaxLineBytes = 64u * 1024u;

// connection: null for a new one, or a kept-alive connection at rest (after HttpFinishRequest
// with keepAlive set). body: null for a GET; with bodyLength 0 a given body is taken as text.
// Never returns null except when memory runs out; failures show as step 6 with a status.
HttpConnection* HttpStartRequest(HttpConnection* connection, const char* url, const char* body,
                                 int bodyLength, int keepAlive);
// Non-zero once the request has finished (successfully or not). Never blocks, apart from the
// name resolution of the first step.
int HttpPollRequest(HttpConnection* connection);
// Waits for the request (sleeping on the socket, never spinning), hands out status and body
// length, and returns the body or null. A connection that was not kept alive is destroyed.
char* HttpFinishRequest(HttpConnection* connection, int* status, int* length);
// Finishes a running request (discarding its body) and destroys the connection.
void HttpCloseRequest(HttpConnection* connection);
// Ends a request at once, whatever its step, without waiting for the peer: the socket is closed
// and the connection destroyed. For callers that give up on a request (the broker's shutdown).
void HttpAbortRequest(HttpConnection* connection);
// The socket and poll() events a running request waits for before its next step can move on,
// so that one thread can sleep on many requests at once. -1 when the next HttpPollRequest can
// move on without waiting (a step without a socket, or a finished request).
int HttpWaitDescriptor(HttpConnection* connection, short* events);
// total: announced content length (0 until known, 0 for chunked); received: body bytes so far.
void HttpGetProgress(HttpConnection* connection, int* total, int* received);

// Adds one "name: value\r\n" line to the request. A name or value holding CR or LF is refused,
// so no caller text can smuggle extra header lines.
void HttpAppendHeader(HttpConnection* connection, const char* name, const char* value);
// X-Auth-Hash (with a password), then X-Auth-User-Id + X-Auth-Session-Key (with a session) or
// X-Auth-User. Nothing at all without a user. Call after HttpStartRequest, before the first poll.
void HttpAddAuthHeaders(HttpConnection* connection, const char* user, const char* password,
                        const char* session);

char* HttpSimpleGet(const char* url, int* status, int* length);
char* HttpAuthenticatedGet(const char* url, const char* user, const char* password,
                           const char* session, int* status, int* length);

// Multipart "form-data" POST. names: null-terminated array of part names ("field:file" names a
// file part), or null for no body (then a GET). parts: the bytes of each part. lengths: the byte
// count of each part, or null to take every part as text.
char* HttpMultipartPost(const char* url, const char* const* names, const char* const* parts,
                        const int* lengths, const char* user, const char* password,
                        const char* session, int* status, int* length);
// As HttpMultipartPost but returns the running connection for HttpPollRequest and
// HttpFinishRequest, or null when the request could not be built.
HttpConnection* HttpStartMultipartPost(const char* url, const char* const* names,
                                       const char* const* parts, const int* lengths,
                                       const char* user, const char* password,
                                       const char* session);

// Chooses a multipart boundary of 1 to 31 digits and letters that occurs in none of the count
// parts, growing it from the rarest continuations. False when 31 characters are not enough.
bool HttpMultipartBoundary(char boundary[32], const char* const* parts, const size_t* lengths,
                           size_t count);

// Constant text for a status code; "Unknown Status Code" for codes without one.
const char* HttpStatusText(int status);

// malloc'd copy of text, or null for null.
char* DuplicateString(const char* text);
