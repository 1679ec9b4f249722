/*
 * Answers HTTP requests on a worker thread, so that client code can be tested against real
 * sockets. The constructor already binds and listens, which makes Url() and Port() usable at once;
 * routes are then added, and Start() launches the thread. For each connection the worker reads the
 * request, counts it, runs the matching route or sends a 404, and closes. A long route holds up
 * the next client, which waits in the listen queue. The stop flag and the request count are atomic
 * because the test and the worker both use them; the route map has no lock and must be complete
 * before Start().
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

// A tiny HTTP/1.1 server on 127.0.0.1 and an ephemeral port, one connection at a time, for tests.
// Each route writes its whole answer to the socket; the server stops when it goes out of scope.
class LocalHttpServer {
  public:
    // Writes the answer for one request; `Stopping()` tells long answers to give up.
    using Route = std::function<void(int socket, LocalHttpServer& server)>;

    LocalHttpServer() {
        listener = socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel choose a free port, so tests running side by side do not collide;
        // getsockname below reads the choice.
        address.sin_port = 0;
        bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        listen(listener, 8);
    }
    // The order matters: the flag ends the worker's loop, the join waits for a route still
    // running, and only then is the listener closed that the worker was polling. Without a Start()
    // there is no thread to join.
    ~LocalHttpServer() {
        stopping = true;
        if (worker.joinable()) {
            worker.join();
        }
        close(listener);
    }

    void AddRoute(const std::string& path, Route route) { routes[path] = std::move(route); }
    void Start() {
        worker = std::thread([this] { Serve(); });
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
    int Port() const { return port; }
    int RequestCount() const { return requestCount.load(); }
    bool Stopping() const { return stopping.load(); }

    // send may take only part of the bytes, so the loop goes on from where it stopped.
    // MSG_NOSIGNAL turns a client that hung up into an error return instead of a SIGPIPE that
    // would end the test program; the rest is then dropped silently.
    static void SendAll(int socket, const std::string& bytes) {
        size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n = send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) {
                return;
            }
            sent += static_cast<size_t>(n);
        }
    }
    // Each extra header must end with its own "\r\n", because the blank line that closes the
    // headers follows directly.
    static std::string Answer(const std::string& statusLine, const std::string& body,
                              const std::string& extraHeaders = "") {
        return "HTTP/1.1 " + statusLine + "\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
    }

    // Holds the connection without answering until the client hangs up, the server stops or `limit`
    // passes: a server that accepts and never answers.
    static void HoldUntilClientLeaves(int socket, LocalHttpServer& server,
                                      std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        char buffer[256];
        while (!server.Stopping() && std::chrono::steady_clock::now() < deadline) {
            pollfd readable{socket, POLLIN, 0};
            // Waits 20 ms at a time so that a stop is noticed soon. Bytes that arrive are read and
            // dropped; a result of 0 or less means the client has gone.
            if (poll(&readable, 1, 20) > 0 && recv(socket, buffer, sizeof buffer, 0) <= 0) {
                return;
            }
        }
    }

  private:
    void Serve() {
        while (!stopping) {
            pollfd waiting{listener, POLLIN, 0};
            // Wakes at least every 50 ms to look at the stop flag; a blocking accept could keep
            // the destructor waiting for good.
            if (poll(&waiting, 1, 50) <= 0) {
                continue;
            }
            const int connection = accept(listener, nullptr, nullptr);
            if (connection < 0) {
                continue;
            }
            const std::string path = ReadRequestPath(connection);
            // Counted before the route runs, so a client that has its answer finds its request in
            // the count.
            requestCount++;
            const auto route = routes.find(path);
            if (route != routes.end()) {
                route->second(connection, *this);
            } else {
                SendAll(connection, Answer("404 Not Found", "no such page"));
            }
            shutdown(connection, SHUT_WR);
            close(connection);
        }
    }

    // The path of the request line; reads until the blank line that ends the headers (bounded).
    std::string ReadRequestPath(int connection) {
        std::string request;
        char buffer[1024];
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        // Three ways out: the end of the headers, 16384 bytes or more, or two seconds, so a silent
        // client cannot hold the server.
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384 &&
               std::chrono::steady_clock::now() < deadline) {
            pollfd readable{connection, POLLIN, 0};
            if (poll(&readable, 1, 50) <= 0) {
                continue;
            }
            const ssize_t n = recv(connection, buffer, sizeof buffer, 0);
            if (n <= 0) {
                break;
            }
            request.append(buffer, static_cast<size_t>(n));
        }
        // The path lies between the first two spaces: in "GET /slow HTTP/1.1" they are at 3 and 9,
        // which gives 5 characters from position 4. With a space missing the path is empty and,
        // unless a route has that name, the answer is a 404.
        const size_t start = request.find(' ');
        const size_t end = start == std::string::npos ? start : request.find(' ', start + 1);
        return end == std::string::npos ? "" : request.substr(start + 1, end - start - 1);
    }

    int listener = -1;
    int port = 0;
    std::map<std::string, Route> routes;
    std::thread worker;
    std::atomic<bool> stopping{false};
    std::atomic<int> requestCount{0};
};
