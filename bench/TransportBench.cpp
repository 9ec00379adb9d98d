// Round trips of a small command through the transport, against bare libcurl POSTs of the same
// bytes to the same loopback server.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <cstdio>
#include <memory>
#include <string>

#include "MedianReporter.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/Sandbox.h"
#include "kit/foundation/ScratchFolder.h"
#include "net/UseUrlConnect.h"
#include "net/XmlCommand.h"
#include "store/ZQFileCenter.h"
#include "tests/support/FakeServer.h"

namespace {

FakeServer& server() {
    static FakeServer instance(true);
    return instance;
}

const std::string& command() {
    static const std::string text =
        XmlCommand("getAllInformationById").field("userId", "12").field("friendId", "0").text();
    return text;
}

struct CountingDelegate : UseUrlConnectDelegate {
    int answers = 0;
    int failures = 0;
    void NetWorkFinished(const kit::Value&, const std::string&) override { ++answers; }
    void NetWorkTimeoutWithConnectId(const std::string&) override { ++failures; }
};

void TransportRoundTrip(benchmark::State& state) {
    auto delegate = std::make_shared<CountingDelegate>();
    for (auto _ : state) {
        int expected = delegate->answers + 1;
        auto connect = UseUrlConnect::initConnecWithRequestXml(command(), std::nullopt, delegate, "bench",
                                                               ReplyContext::of(delegate));
        connect->connect();
        kit::RunLoop::main().runUntil([&] { return delegate->answers + delegate->failures >= expected; },
                                      10.0);
        if (delegate->failures > 0) {
            state.SkipWithError("request failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

size_t discard(char*, size_t size, size_t count, void* body) {
    static_cast<std::string*>(body)->append(size * count, ' ');
    return size * count;
}

void BareCurlPost(benchmark::State& state) {
    CURL* easy = curl_easy_init();
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: text/xml");
    const std::string url = server().baseUrl() + std::string(UseUrlConnect::commandPath);
    std::string body;
    for (auto _ : state) {
        body.clear();
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, command().data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(command().size()));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, discard);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
        if (curl_easy_perform(easy) != CURLE_OK) {
            state.SkipWithError("request failed");
            break;
        }
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(easy);
    state.SetItemsProcessed(state.iterations());
}

// Each run first warms up: the side that waited through the other's run starts with threads
// woken from a long sleep, which is not what a round trip costs.
BENCHMARK(TransportRoundTrip)->Unit(benchmark::kMicrosecond)->MinTime(0.2)->MinWarmUpTime(0.1);
BENCHMARK(BareCurlPost)->Unit(benchmark::kMicrosecond)->MinTime(0.2)->MinWarmUpTime(0.1);

// Medians of runs taken in turns: a round trip on loopback follows the machine's load closely.
constexpr int rounds = 11;

}  // namespace

int main(int argc, char** argv) {
    // Commands are sent as a logged-in runner's are: with a user stored, whom every request's
    // context names at its send and checks again at its answer.
    kit::ScratchFolder home("transport-bench");
    kit::Sandbox::setHome(home.path());
    UserInfo runner;
    runner.userId = "12";
    if (!ZQFileCenter::sharedFileCenter().saveUserInfo(runner)) {
        std::fprintf(stderr, "could not store the user\n");
        return 1;
    }
    server().reply("getAllInformationById", FakeReply::xml("<rs><rt>0</rt><fanscount>3</fanscount></rs>"));
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter(MedianReporter::Clock::Real);
    reporter.runInTurns({"TransportRoundTrip", "BareCurlPost"}, rounds);
    benchmark::Shutdown();
    const auto ours = reporter.median("TransportRoundTrip");
    const auto bare = reporter.median("BareCurlPost");
    if (!ours || !bare) {
        return 0;
    }
    std::printf(
        "transport %.0f requests/s, bare libcurl %.0f requests/s (medians of %d turns), ratio %.2f "
        "(limit 1.1)\n",
        1e6 / *ours, 1e6 / *bare, rounds, *ours / *bare);
    return 0;
}
