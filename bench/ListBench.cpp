// Long lists at n and 10 n rows: the post list with a picture per post opened and scrolled to its
// last row, the friends' letter index, the circle chat room drawn and then redrawn by a poll with
// one more message, and a friend chat opened on a page of messages far longer than it asks for. Each must
// cost about ten times more at ten times the rows (ratio at most 12); at 10 n the process must stay under 400
// MB and 64 threads.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "MedianReporter.h"
#include "chat/ChatRoomViewController.h"
#include "chat/ChatViewController.h"
#include "chat/ChineseString.h"
#include "chat/ZQChatRoomUpData.h"
#include "kit/foundation/RunLoop.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/JpegCodec.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Storyboard.h"
#include "kit/ui/TableView.h"
#include "kit/ui/WebImageLoader.h"
#include "kit/ui/Window.h"
#include "net/UseUrlConnect.h"
#include "posts/TopicDetailsViewController.h"
#include "records/UserInfo.h"
#include "store/ZQFileCenter.h"
#include "tests/support/Device.h"
#include "ui/ZQShowMessage.h"

namespace {

constexpr int n = 1000;
constexpr double ratioLimit = 12;
constexpr double memoryLimitMB = 400;
constexpr int threadLimit = 64;
constexpr double realWaitSeconds = 120;

int threadCount() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("Threads:")) {
            return std::stoi(line.substr(8));
        }
    }
    return 0;
}

int& peakThreads() {
    static int peak = 0;
    return peak;
}

void sampleThreads() {
    peakThreads() = std::max(peakThreads(), threadCount());
}

double peakMemoryMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

// One phone for the whole program, its user logged in, a navigation stack on its window.
Device& phone() {
    static Device* device = [] {
        auto* made = new Device();
        made->setUserLoggedIn(true);
        made->launch();
        UserInfo user;
        user.userId = "1001";
        user.userName = "跑者";
        ZQFileCenter::sharedFileCenter().saveUserInfo(user);
        auto root = kit::NavigationController::make(std::make_shared<kit::ViewController>());
        root->setNavigationBarHidden(true, false);
        made->delegate().window->setRootViewController(root);
        return made;
    }();
    return *device;
}

kit::NavigationController& navigation() {
    return dynamic_cast<kit::NavigationController&>(*phone().delegate().window->rootViewController());
}

bool waitFor(const std::function<bool()>& condition) {
    return phone().waitFor(
        [&] {
            sampleThreads();
            return condition();
        },
        realWaitSeconds);
}

// ---- The post list ----

// A camera picture as the server keeps it, and a head.
const std::string& photoBytes() {
    static const std::string bytes = [] {
        auto jpeg =
            kit::JpegCodec::encode(*kit::Image::solid({640, 480}, kit::Color::rgba(0.3, 0.5, 0.2)), 0.8);
        return std::string(jpeg.begin(), jpeg.end());
    }();
    return bytes;
}

// Each post with a head and a picture of its own address; the server answers every address of
// a path with the same bytes, whatever its query.
std::string postPage(int rows) {
    const std::string server = phone().server().baseUrl();
    phone().server().page("/head.jpg", photoBytes());
    phone().server().page("/photo.jpg", photoBytes());
    std::string items;
    for (int id = 1; id <= rows; ++id) {
        const std::string number = std::to_string(id);
        items += "<item><rt>0</rt><postId>" + number + "</postId><userId>u" + number +
                 "</userId><userName>跑者" + number + "</userName><userHead>" + server +
                 "/head.jpg?u=" + number + "</userHead><text>今天跑了" + number +
                 "公里，风很舒服。</text><pics>" + server + "/photo.jpg?p=" + number +
                 "</pics><widths>640</widths><heights>480</heights><regTime>05-02 07:01</regTime></item>";
    }
    return "<rs>" + items + "</rs>";
}

// Whether every picture of the cells in view has arrived.
bool picturesInViewShown(const kit::TableView& table) {
    std::function<bool(const kit::View&)> shown = [&](const kit::View& view) {
        if (const auto* picture = dynamic_cast<const kit::ImageView*>(&view);
            picture && !picture->imageURL().empty() &&
            (!picture->image() || !picture->image()->name().empty())) {
            return false;
        }
        return std::ranges::all_of(view.subviews(), [&](const auto& child) { return shown(*child); });
    };
    return std::ranges::all_of(table.indexPathsForVisibleRows(), [&](kit::IndexPath row) {
        auto cell = table.cellForRowAtIndexPath(row);
        return !cell || shown(*cell);
    });
}

void PostList(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    phone().server().reply("getPostBySocId", FakeReply::xml(postPage(rows)));
    for (auto _ : state) {
        state.PauseTiming();
        kit::WebImageLoader::shared().clearMemory();
        auto screen = std::dynamic_pointer_cast<TopicDetailsViewController>(
            kit::Storyboard::main().instantiateViewControllerWithIdentifier("TopicDetailsViewController"));
        screen->setPassSocId("88");
        state.ResumeTiming();

        navigation().pushViewController(screen, false);
        bool done = waitFor([&] { return screen->topicArray.size() == static_cast<std::size_t>(rows); }) &&
                    waitFor([&] { return picturesInViewShown(*screen->totalTable); });
        // Down to the last row.
        kit::TableView& table = *screen->totalTable;
        const int lastRow = table.numberOfRowsInSection(0) - 1;
        table.setContentOffset({0, table.rectForRowAtIndexPath({0, lastRow}).minY()});
        done = done && waitFor([&] { return picturesInViewShown(table); });

        state.PauseTiming();
        navigation().popToRootViewControllerAnimated(false);
        screen.reset();
        phone().advance(UseUrlConnect::defaultRequestTime);
        state.ResumeTiming();
        if (!done) {
            state.SkipWithError("the list or its pictures did not arrive");
            break;
        }
    }
}

// ---- The friends' index ----

FriendList friends(int rows) {
    const std::array<const char*, 8> names = {"跑步的小王", "Amy",        "晨跑达人李娜", "西湖边的风",
                                              "张伟",       "奔跑吧兄弟", "bob",          "3D跑者"};
    FriendList list;
    for (int index = 0; index < rows; ++index) {
        auto person = std::make_shared<FriendInfo>();
        person->c_userId = std::to_string(index);
        person->c_userName =
            std::string(names[static_cast<std::size_t>(index) % names.size()]) + std::to_string(index % 97);
        list.push_back(person);
    }
    return list;
}

void FriendsIndex(benchmark::State& state) {
    const FriendList list = friends(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto sections = ChineseString::LetterSortArray(list);
        benchmark::DoNotOptimize(sections.data());
    }
}

// ---- The chat room ----

std::vector<std::shared_ptr<ZQPersonInfo>> messages(int rows) {
    std::vector<std::shared_ptr<ZQPersonInfo>> list;
    for (int index = 0; index < rows; ++index) {
        auto message = std::make_shared<ZQPersonInfo>();
        const std::string sender = "u" + std::to_string(index % 7);
        message->userId = sender;
        message->userName = "跑者" + sender;
        message->userMsg = "第" + std::to_string(index) + "条：今天配速五分半[微笑]";
        message->type = "0";
        char time[32];
        std::snprintf(time, sizeof time, "2016-05-%02d %02d:%02d:00", 1 + index / 1440 % 28, index / 60 % 24,
                      index % 60);
        message->sendTime = time;
        list.push_back(message);
    }
    return list;
}

void RoomRedraw(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto first = messages(rows);
        auto polled = messages(rows + 1);
        auto room = std::dynamic_pointer_cast<ChatRoomViewController>(
            kit::Storyboard::main().instantiateViewControllerWithIdentifier("ChatRoomViewController"));
        room->view();
        ZQChatRoomUpData::defaultZQUpDataChatRoom()->stopUpdataChat();
        state.ResumeTiming();

        room->drawList(first);
        room->drawList(polled);

        state.PauseTiming();
        const bool drawn = room->chatMessageArray.size() == 2 * polled.size();
        room.reset();
        state.ResumeTiming();
        if (!drawn) {
            state.SkipWithError("the room was not drawn");
            break;
        }
    }
}

// ---- The friend chat ----

// A page of the friend chat as the server sends it, newest first, between the user and u2.
std::string chatPage(int rows) {
    std::string items;
    for (int index = rows - 1; index >= 0; --index) {
        const std::string sender = index % 2 == 0 ? "1001" : "u2";
        char time[32];
        std::snprintf(time, sizeof time, "2016-05-%02d %02d:%02d:00", 1 + index / 1440 % 28, index / 60 % 24,
                      index % 60);
        items += "<item><userId>" + sender + "</userId><userName>跑者" + sender + "</userName><userMsg>第" +
                 std::to_string(index) + "条：今天配速五分半[微笑]</userMsg><type>0</type><sendtime>" + time +
                 "</sendtime></item>";
    }
    return "<rs><rt>0</rt><messages>" + items + "</messages></rs>";
}

void FriendChatPage(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    phone().server().reply("getIosMsgList", FakeReply::xml(chatPage(rows)));
    for (auto _ : state) {
        state.PauseTiming();
        auto chat = std::make_shared<ChatViewController>();
        auto partner = std::make_shared<FriendInfo>();
        partner->c_userId = "u2";
        partner->c_userName = "阿宝";
        chat->setInfo(partner);
        state.ResumeTiming();

        navigation().pushViewController(chat, false);
        const bool drawn =
            waitFor([&] { return chat->chatMessageArray.size() == 2 * static_cast<std::size_t>(rows); });

        state.PauseTiming();
        navigation().popToRootViewControllerAnimated(false);
        chat.reset();
        phone().advance(UseUrlConnect::defaultRequestTime);
        state.ResumeTiming();
        if (!drawn) {
            state.SkipWithError("the page was not drawn");
            break;
        }
    }
}

struct Workload {
    const char* name;
    void (*run)(benchmark::State&);
    bool heavy;
};
constexpr std::array<Workload, 4> workloads = {{{"PostList", PostList, true},
                                                {"FriendsIndex", FriendsIndex, false},
                                                {"RoomRedraw", RoomRedraw, true},
                                                {"FriendChatPage", FriendChatPage, true}}};

// One benchmark per workload and size, named NAME_ROWS, so each keeps its own runs.
std::string nameOf(const Workload& workload, int rows) {
    return std::string(workload.name) + "_" + std::to_string(rows);
}

std::vector<std::string> registerAll() {
    std::vector<std::string> names;
    for (const auto& workload : workloads) {
        for (int rows : {n, 10 * n}) {
            auto* benchmark = benchmark::RegisterBenchmark(nameOf(workload, rows).c_str(), workload.run)
                                  ->Arg(rows)
                                  ->Unit(benchmark::kMillisecond);
            if (workload.heavy) {
                benchmark->Iterations(1);
            } else {
                benchmark->MinTime(0.1);
            }
            names.push_back(nameOf(workload, rows));
        }
    }
    return names;
}

constexpr int rounds = 3;

// Freed memory stays with the process, so every turn after the first runs in a heap already grown
// to its size, small or large. Otherwise the allocator hands a large turn's pages back when it
// ends and the next large turn faults them in again, while a small turn fits in what it keeps:
// the ratio would measure page faults at one size only, not the work.
void keepFreedMemory() {
    constexpr int largestHeapBlock = 32 << 20;
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    mallopt(M_MMAP_THRESHOLD, largestHeapBlock);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    keepFreedMemory();
    phone();
    const std::vector<std::string> names = registerAll();
    // A first turn, not counted, grows the heap to every size: otherwise the first large turn of
    // each workload pays for faulting in the pages the others then reuse.
    MedianReporter(MedianReporter::Clock::Cpu).runInTurns(names, 1);
    // Main-thread CPU: what keeps the user waiting.
    MedianReporter reporter(MedianReporter::Clock::Cpu);
    reporter.runInTurns(names, rounds);
    benchmark::Shutdown();

    bool held = true;
    for (const auto& workload : workloads) {
        const auto small = reporter.median(nameOf(workload, n));
        const auto large = reporter.median(nameOf(workload, 10 * n));
        if (!small || !large) {
            std::printf("%s: no measure\n", workload.name);
            held = false;
            continue;
        }
        const double ratio = *large / *small;
        std::printf(
            "%s: %d rows %.2f ms, %d rows %.2f ms (main-thread CPU, medians of %d turns), ratio %.2f "
            "(limit %.0f)\n",
            workload.name, n, *small, 10 * n, *large, rounds, ratio, ratioLimit);
        held = held && ratio <= ratioLimit;
    }
    const double memory = peakMemoryMB();
    std::printf("peak memory %.0f MB (limit %.0f), peak threads %d (limit %d)\n", memory, memoryLimitMB,
                peakThreads(), threadLimit);
    held = held && memory <= memoryLimitMB && peakThreads() <= threadLimit;
    std::printf("%s\n", held ? "limits held" : "LIMITS EXCEEDED");
    return held ? 0 : 1;
}
