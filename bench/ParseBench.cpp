// Reply of a 1000-person list read into records, against a bare expat pass over the same bytes.
#include <benchmark/benchmark.h>
#include <expat.h>
#include <malloc.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "MedianReporter.h"
#include "net/ReplySelection.h"
#include "net/UseXmlParser.h"
#include "net/ZQObjectReflectToCategory.h"
#include "records/ZQPersonInfo.h"

namespace {

std::string makeListReply(std::size_t items) {
    const std::array<const char*, 5> names = {"跑步的小王", "晨跑达人李娜", "西湖边的风", "张伟",
                                              "奔跑吧兄弟"};
    const std::array<const char*, 4> signatures = {"每天五公里，风雨无阻", "坚持就是胜利！", "跑过的路都算数",
                                                   "周末一起去奥森约跑吗？"};
    const std::array<const char*, 4> places = {"北京市朝阳区奥林匹克森林公园", "杭州市西湖区苏堤",
                                               "上海市浦东新区世纪公园", "广州市天河区珠江新城"};
    std::string reply = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rs>\n";
    for (std::size_t i = 0; i < items; ++i) {
        const std::string id = std::to_string(100000 + i);
        reply += "<item><rt>0</rt><userId>" + id + "</userId><userName>" + names[i % names.size()] +
                 "</userName><userHead>http://img.example.test/head/" + id + ".jpg</userHead><userSign>" +
                 signatures[i % signatures.size()] + "</userSign><userSex>" + std::to_string(i % 2) +
                 "</userSex><userAge>" + std::to_string(18 + i % 40) + "</userAge><userMsg>" +
                 places[i % places.size()] + "</userMsg><sendTime>2024-05-1" + std::to_string(i % 10) +
                 " 07:30:00</sendTime><state>1</state></item>\n";
    }
    return reply + "</rs>\n";
}

const std::string& listReply() {
    static const std::string reply = makeListReply(1000);
    return reply;
}

void ReplyToRecords(benchmark::State& state) {
    for (auto _ : state) {
        // The transport hands its body over without a copy; the copy here is the bench's own.
        state.PauseTiming();
        std::string body = listReply();
        state.ResumeTiming();
        UseXmlParser parser(std::move(body), nullptr, "bench");
        if (!parser.parser()) {
            state.SkipWithError("reply not read");
            break;
        }
        // As a list request reads its reply: the records take the texts of the parser's tree.
        kit::Value* selected = ReplySelection::selectToTake(parser.xmlDataSource(), std::nullopt);
        if (!selected) {
            state.SkipWithError("no list in the reply");
            break;
        }
        auto records =
            ZQObjectReflectToCategory::getObjectData(std::make_shared<ZQPersonInfo>(), std::move(*selected));
        benchmark::DoNotOptimize(records.data());
    }
}

void onStart(void*, const XML_Char*, const XML_Char**) {}
void onEnd(void*, const XML_Char*) {}
void onCharacters(void*, const XML_Char*, int) {}

void BareExpat(benchmark::State& state) {
    for (auto _ : state) {
        XML_Parser parser = XML_ParserCreate(nullptr);
        XML_SetElementHandler(parser, onStart, onEnd);
        XML_SetCharacterDataHandler(parser, onCharacters);
        const auto status =
            XML_Parse(parser, listReply().data(), static_cast<int>(listReply().size()), XML_TRUE);
        XML_ParserFree(parser);
        if (status != XML_STATUS_OK) {
            state.SkipWithError("bare pass failed");
            break;
        }
    }
}

BENCHMARK(ReplyToRecords)->Unit(benchmark::kMicrosecond)->MinTime(0.1);
BENCHMARK(BareExpat)->Unit(benchmark::kMicrosecond)->MinTime(0.1);

// Medians of runs taken in turns: other work on the machine skews single runs.
constexpr int rounds = 11;

}  // namespace

int main(int argc, char** argv) {
    // glibc hands the freed megabytes of every tree back to the kernel, and the page faults of
    // the next pass would be measured instead of the parser; a program reading replies keeps them.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter(MedianReporter::Clock::Cpu);
    reporter.runInTurns({"ReplyToRecords", "BareExpat"}, rounds);
    benchmark::Shutdown();
    const auto ours = reporter.median("ReplyToRecords");
    const auto bare = reporter.median("BareExpat");
    if (!ours || !bare) {
        return 0;
    }
    std::printf(
        "reply of %zu bytes: parse+select+records %.1f us, bare expat %.1f us (CPU, medians of %d turns), "
        "ratio %.2f (limit 2)\n",
        listReply().size(), *ours, *bare, rounds, *ours / *bare);
    return 0;
}
