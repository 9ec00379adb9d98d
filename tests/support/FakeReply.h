#pragma once

#include <chrono>
#include <string>

// How the fake server answers one kind of request.
struct FakeReply {
    enum class Kind {
        answer,  // status and body
        stall,   // hold the request until released or stopped
        close,   // send the headers, then drop the connection before the body
        drop,    // close the connection without sending anything, as a server ending a kept-alive one
    };

    Kind kind = Kind::answer;
    int status = 200;
    std::string body;
    // How long the server takes before it answers, as a slow or loaded one does.
    std::chrono::milliseconds delay{0};

    static FakeReply xml(std::string body) { return {Kind::answer, 200, std::move(body)}; }
    static FakeReply httpStatus(int status, std::string body) {
        return {Kind::answer, status, std::move(body)};
    }
    static FakeReply stall() { return {Kind::stall, 0, {}}; }
    static FakeReply close() { return {Kind::close, 0, {}}; }
    static FakeReply drop() { return {Kind::drop, 0, {}}; }
    static FakeReply late(std::chrono::milliseconds delay, FakeReply reply) {
        reply.delay = delay;
        return reply;
    }
};
