#pragma once

#include <atomic>
#include <chrono>
#include <thread>

#include <httplib.h>

// Two roads a hostile or broken server offers a loader: "/loop" redirects to itself for ever,
// and "/trickle" sends one byte and then nothing until the test closes it.
class HostileRoutes {
  public:
    explicit HostileRoutes(httplib::Server& server) {
        server.Get("/loop", [this](const httplib::Request&, httplib::Response& response) {
            ++loopHits;
            response.set_redirect("/loop");
        });
        server.Get("/trickle", [this](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider(
                "image/jpeg", [this](std::size_t offset, httplib::DataSink& sink) {
                    if (offset == 0) {
                        return sink.write("\xFF", 1);
                    }
                    // Holds the connection without a byte; the server thread waits, the app never does.
                    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
                    while (!closing && std::chrono::steady_clock::now() < until) {
                        std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    }
                    return false;
                });
        });
    }
    // Before the server stops, so no handler holds it.
    void close() { closing = true; }

    std::atomic<int> loopHits{0};
    std::atomic<bool> closing{false};
};
