// Long lists at n and 10 n rows: the post list with a picture per post opened and scrolled to its
// last row, the friends' letter index, the circle chat room drawn and then redrawn by a poll with
// one more message, and a friend chat opened on a page of messages far longer than it asks for. Each must
// cost about ten times more at ten times the rows (ratio at most 12); at 10 n the process must stay under 400
// MB and 64 threads. Then the pictures of the 10 n post list flung from end to end and left: their
// requests, the CPU of the threads other than the main one (fetching, decoding, serving) and the
// growth of the peak memory stay within those of the list opened and left (one screenful and what
// is near it) and of what is near view where the fling stopped: requests at most the opened list's
// and the pictures near view at the end, CPU and memory at most twice the opened list's, and 20 ms
// and 16 MB.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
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

// ---- The pictures of a list flung and left ----

struct PictureCost {
    std::size_t requests = 0;
    // The pictures of the rows with cells where the list stood when it was left.
    std::size_t picturesNearView = 0;
    double otherThreadsCpuMs = 0;
    // Above the resident size at the start.
    double peakGrowthMB = 0;
};

double cpuMs(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return (static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e6 +
            static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec)) /
           1e3;
}

std::size_t picturesServed() {
    const auto gets = phone().server().gets();
    return static_cast<std::size_t>(std::ranges::count_if(gets, [](const auto& get) {
        return get.target.starts_with("/head.jpg") || get.target.starts_with("/photo.jpg");
    }));
}

std::size_t picturesNearView(const kit::TableView& table) {
    std::function<std::size_t(const kit::View&)> count = [&](const kit::View& view) {
        const auto* picture = dynamic_cast<const kit::ImageView*>(&view);
        std::size_t found = picture && !picture->imageURL().empty() ? 1 : 0;
        for (const auto& child : view.subviews()) {
            found += count(*child);
        }
        return found;
    };
    std::size_t pictures = 0;
    for (int row = 0; row < table.numberOfRowsInSection(0); ++row) {
        if (auto cell = table.cellForRowAtIndexPath({0, row})) {
            pictures += count(*cell);
        }
    }
    return pictures;
}

// The peak resident size counts from now (Linux: writing 5 to clear_refs resets it).
void resetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// "VmHWM" (the peak) or "VmRSS" (now), in MB.
double residentMB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field + ":")) {
            return std::stod(line.substr(field.size() + 1)) / 1024;
        }
    }
    return 0;
}

// The post list opened, optionally flung to its end in strokes of its height within one turn as a
// finger flings it, its pictures in view shown, then left; measured until every load has ended.
std::optional<PictureCost> openAndLeave(int rows, bool fling) {
    phone().server().reply("getPostBySocId", FakeReply::xml(postPage(rows)));
    kit::WebImageLoader::shared().clearMemory();
    auto screen = std::dynamic_pointer_cast<TopicDetailsViewController>(
        kit::Storyboard::main().instantiateViewControllerWithIdentifier("TopicDetailsViewController"));
    screen->setPassSocId("88");
    const std::size_t requestsBefore = picturesServed();
    const double othersBefore = cpuMs(RUSAGE_SELF) - cpuMs(RUSAGE_THREAD);
    resetPeakMemory();
    const double residentBefore = residentMB("VmRSS");
    navigation().pushViewController(screen, false);
    if (!waitFor([&] { return screen->topicArray.size() == static_cast<std::size_t>(rows); })) {
        return std::nullopt;
    }
    if (fling) {
        kit::TableView& table = *screen->totalTable;
        const double end = table.contentSize.height - table.bounds().height();
        for (double offset = 0; offset < end; offset += table.bounds().height()) {
            table.setContentOffset({0, std::min(offset, end)});
        }
        table.setContentOffset({0, end});
    }
    if (!waitFor([&] { return picturesInViewShown(*screen->totalTable); })) {
        return std::nullopt;
    }
    PictureCost cost;
    cost.picturesNearView = picturesNearView(*screen->totalTable);
    navigation().popToRootViewControllerAnimated(false);
    screen.reset();
    Device::settle();
    cost.requests = picturesServed() - requestsBefore;
    cost.otherThreadsCpuMs = cpuMs(RUSAGE_SELF) - cpuMs(RUSAGE_THREAD) - othersBefore;
    cost.peakGrowthMB = residentMB("VmHWM") - residentBefore;
    phone().advance(UseUrlConnect::defaultRequestTime);
    return cost;
}

bool picturesOfAFlungListHeld() {
    const auto opened = openAndLeave(10 * n, false);
    const auto flung = openAndLeave(10 * n, true);
    if (!opened || !flung) {
        std::printf("pictures of a flung list: the list did not arrive\n");
        return false;
    }
    std::printf(
        "pictures of %d rows, opened and left: %zu requests, %.0f ms CPU of other threads, peak %.1f MB "
        "above the start; flung end to end and left: %zu requests (limit %zu: the opened list's and those "
        "near view at the end), %.0f ms, %.1f MB (limits: twice the opened list's, and 20 ms and 16 "
        "MB)\n",
        10 * n, opened->requests, opened->otherThreadsCpuMs, opened->peakGrowthMB, flung->requests,
        opened->requests + flung->picturesNearView, flung->otherThreadsCpuMs, flung->peakGrowthMB);
    return flung->requests <= opened->requests + flung->picturesNearView &&
           flung->otherThreadsCpuMs <= 2 * opened->otherThreadsCpuMs + 20 &&
           flung->peakGrowthMB <= 2 * opened->peakGrowthMB + 16;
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
    held = picturesOfAFlungListHeld() && held;
    std::printf("%s\n", held ? "limits held" : "LIMITS EXCEEDED");
    return held ? 0 : 1;
}
