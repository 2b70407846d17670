#pragma once
// A value a builder keeps for its answer, one per request in flight: remember() right after
// the request is sent, take() in the answer's handler. Two requests sent before the first
// answer each find their own value, whatever order the answers come in; a request refused
// with an error answer or given up leaves its value behind, and the next take() drops it.
//
// An answer handed to the handler outside the native client's numbering (a test calling
// HandlerMsg) takes the oldest value kept.
//
// The values belong to the net handler that sent their requests: a new handler numbers its
// requests afresh and awaits none of the old ones, so its making drops every value kept.
#include <algorithm>
#include <deque>
#include <optional>
#include <utility>

#include "game/gamebase/net/kqNetMsgHandler.hpp"

class kqRequestMemoBase {
public:
    kqRequestMemoBase();
    virtual ~kqRequestMemoBase();
    kqRequestMemoBase(const kqRequestMemoBase&) = delete;
    kqRequestMemoBase& operator=(const kqRequestMemoBase&) = delete;
    virtual void clear() = 0;
    // Empties every memo; the net handler calls it when it is made.
    static void clearAll();
};

template <class T>
class kqRequestMemo : public kqRequestMemoBase {
public:
    using RequestId = kqNetMsgHandler::RequestId;

    // Keeps the value of the request just sent.
    void remember(T value) {
        const RequestId request = g_NetMsgHandler ? g_NetMsgHandler->lastSentRequest() : 0;
        m_values.emplace_back(request, std::move(value));
    }

    // The value of the request being answered, or nothing when none was kept for it.
    std::optional<T> take() {
        std::optional<T> found;
        const RequestId answering = g_NetMsgHandler ? g_NetMsgHandler->answeringRequest() : 0;
        if (answering == 0) {
            if (m_values.empty()) return found;
            found = std::move(m_values.front().second);
            m_values.pop_front();
            return found;
        }
        for (auto& [request, value] : m_values)
            if (request == answering) {
                found = std::move(value);
                break;
            }
        // The answered request's value, and those of requests no answer will come for.
        std::erase_if(m_values, [&](const auto& entry) {
            return entry.first == answering || !g_NetMsgHandler->isAwaited(entry.first);
        });
        return found;
    }

    void clear() override { m_values.clear(); }
    size_t size() const { return m_values.size(); }

private:
    std::deque<std::pair<RequestId, T>> m_values;
};
