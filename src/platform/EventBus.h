#pragma once
// Typed, synchronous events. A channel is a name plus a payload signature:
//
//   using EnemyDead     = Event<"EnemyDead", void(EnemyModel&)>;
//   using GetPlayerData = Query<"GetPlayerData", PlayerData*()>;
//
// The same name with another signature is another channel, so a listener only ever receives
// sends of the signature it listened with. Dispatch runs over a snapshot: listeners added during a
// send are not called by it, listeners removed during a send are skipped, nested sends are fine.
// One bus per scope: EventBus::Global() for the game, one per GameObject for target events.
// Single-threaded, like the rest of the game loop.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace hl {

// A string literal usable as a template argument.
template <std::size_t N>
struct FixedString {
    char chars[N]{};
    constexpr FixedString(const char (&s)[N]) { std::copy_n(s, N, chars); }
    constexpr std::string_view view() const { return {chars, N - 1}; }
    constexpr operator std::string_view() const { return view(); }
    friend constexpr bool operator==(const FixedString& a, std::string_view b) { return a.view() == b; }
};

namespace detail {

// The spelled type of T, e.g. "void(hl::EnemyModel&)"; used as the signature id in traces.
template <class T>
constexpr std::string_view TypeName() {
    std::string_view p = __PRETTY_FUNCTION__;
    const auto start = p.find("T = ");
    if (start == std::string_view::npos) return p;
    p.remove_prefix(start + 4);
    return p.substr(0, std::min(p.find(';'), p.find(']')));
}

// Every channel type gets a small dense id the first time it is used, process-wide.
std::uint32_t NextChannelId();

template <class C>
std::uint32_t ChannelId() {
    static const std::uint32_t id = NextChannelId();
    return id;
}

class ChannelBase {
public:
    virtual ~ChannelBase() = default;
    virtual void remove(std::uint64_t listenerId) = 0;
};

// The listeners of one channel on one bus. Entries live on the heap so a handler that adds
// listeners (growing the vector) never moves the function that is running.
template <class F>
class Channel final : public ChannelBase {
public:
    std::uint64_t add(std::function<F> fn) {
        const std::uint64_t id = nextId_++;
        entries_.push_back(std::make_unique<Entry>(Entry{std::move(fn), id, true}));
        return id;
    }

    void remove(std::uint64_t listenerId) override {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->id != listenerId) continue;
            if (depth_ > 0) {
                (*it)->alive = false;
                dirty_ = true;
            } else {
                entries_.erase(it);
            }
            return;
        }
    }

    std::size_t liveCount() const {
        return static_cast<std::size_t>(
            std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->alive; }));
    }

    // Calls visit(fn) for each listener present when the walk began, in registration order,
    // until visit returns true.
    template <class Visit>
    void walk(Visit&& visit) {
        const std::size_t n = entries_.size();
        Depth guard{*this};
        for (std::size_t i = 0; i < n; ++i) {
            Entry& e = *entries_[i];
            if (e.alive && visit(e.fn)) break;
        }
    }

private:
    struct Entry {
        std::function<F> fn;
        std::uint64_t id;
        bool alive;
    };
    struct Depth {
        Channel& c;
        explicit Depth(Channel& ch) : c(ch) { ++c.depth_; }
        ~Depth() {
            if (--c.depth_ == 0 && c.dirty_) {
                c.dirty_ = false;
                std::erase_if(c.entries_, [](const auto& e) { return !e->alive; });
            }
        }
    };

    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 1;
    int depth_ = 0;
    bool dirty_ = false;
};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

}  // namespace detail

// A listener registration. Move-only; unlistens when destroyed or reset. Outliving the bus is
// fine: it then does nothing.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::ChannelBase> channel, std::uint64_t listenerId)
        : channel_(std::move(channel)), id_(listenerId) {}
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& o) noexcept : channel_(std::move(o.channel_)), id_(std::exchange(o.id_, 0)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            reset();
            channel_ = std::move(o.channel_);
            id_ = std::exchange(o.id_, 0);
        }
        return *this;
    }
    ~Subscription() { reset(); }

    void reset();
    // True while the listener is registered on a living bus.
    bool active() const { return id_ != 0 && !channel_.expired(); }
    explicit operator bool() const { return active(); }

private:
    std::weak_ptr<detail::ChannelBase> channel_;
    std::uint64_t id_ = 0;
};

// An event: every listener is called with the payload.
template <FixedString Name, class Sig>
struct Event;
template <FixedString Name, class... Args>
struct Event<Name, void(Args...)> {
    static_assert((!std::is_rvalue_reference_v<Args> && ...),
                  "an event payload is handed to several listeners and cannot be moved");
    static constexpr std::string_view name = Name.view();
    static constexpr bool isQuery = false;
    using Signature = void(Args...);
    using Stored = void(Args...);
};

// A query: listeners answer with an R; ask() returns the first answer.
template <FixedString Name, class Sig>
struct Query;
template <FixedString Name, class R, class... Args>
struct Query<Name, R(Args...)> {
    static_assert(!std::is_void_v<R>, "a query needs an answer type; use Event for void");
    static_assert(!std::is_reference_v<R>, "a query answers by value or pointer");
    static_assert((!std::is_rvalue_reference_v<Args> && ...),
                  "a query's arguments are handed to several listeners and cannot be moved");
    static constexpr std::string_view name = Name.view();
    static constexpr bool isQuery = true;
    using Signature = R(Args...);
    using Result = R;
    using Stored = std::optional<R>(Args...);
};

// What the trace hook sees for each send or ask.
struct EventTrace {
    std::string_view name;
    std::string_view signature;  // e.g. "void(hl::EnemyModel&)"
    std::uint32_t channel;       // the process-wide channel id
    bool query;
    std::size_t listeners;       // live listeners when the send began
};

class EventBus {
public:
    using TraceHook = std::function<void(const EventTrace&)>;

    EventBus() = default;
    EventBus(const EventBus&) = delete;
    EventBus& operator=(const EventBus&) = delete;

    // The game-wide bus; dropped by resetProcessState().
    static EventBus& Global();

    // Registers fn for channel E. For a query, fn returns R, or std::optional<R> where nullopt
    // means "no answer from me" and the next listener is asked.
    template <class E, class Fn>
    [[nodiscard]] Subscription listen(Fn&& fn) {
        auto& ch = channel<E>();
        std::uint64_t id;
        if constexpr (E::isQuery) {
            id = ch.add(wrapQuery<E>(std::forward<Fn>(fn)));
        } else {
            id = ch.add(std::function<typename E::Stored>(std::forward<Fn>(fn)));
        }
        return Subscription(channels_[detail::ChannelId<E>()], id);
    }

    // Calls every listener of E, in registration order. No listener: nothing happens.
    template <class E, class... A>
    void send(A&&... args) {
        static_assert(!E::isQuery, "use ask() for a query");
        sendAs<E>(typename Params<typename E::Signature>::type{}, std::forward<A>(args)...);
    }

    // Asks listeners of Q in registration order; the first that answers wins and the rest are not
    // called. No listener, or none answered: nullopt.
    template <class Q, class... A>
    std::optional<typename Q::Result> ask(A&&... args) {
        static_assert(Q::isQuery, "use send() for an event");
        return askAs<Q>(typename Params<typename Q::Signature>::type{}, std::forward<A>(args)...);
    }

    // Live listeners of E on this bus.
    template <class E>
    std::size_t listenerCount() const {
        const auto* ch = find<E>();
        return ch ? ch->liveCount() : 0;
    }

    // Sees every send and ask on this bus (with or without listeners). Empty function: off.
    void setTraceHook(TraceHook hook) { trace_ = std::move(hook); }

private:
    template <class... P>
    struct Pack {};
    template <class Sig>
    struct Params;
    template <class R, class... P>
    struct Params<R(P...)> {
        using type = Pack<P...>;
    };

    template <class E>
    using ChannelOf = detail::Channel<typename E::Stored>;

    template <class E>
    ChannelOf<E>* find() const {
        const std::uint32_t id = detail::ChannelId<E>();
        if (id >= channels_.size() || !channels_[id]) return nullptr;
        return static_cast<ChannelOf<E>*>(channels_[id].get());
    }

    template <class E>
    ChannelOf<E>& channel() {
        const std::uint32_t id = detail::ChannelId<E>();
        if (id >= channels_.size()) channels_.resize(id + 1);
        if (!channels_[id]) channels_[id] = std::make_shared<ChannelOf<E>>();
        return static_cast<ChannelOf<E>&>(*channels_[id]);
    }

    template <class E>
    void traceSend(const ChannelOf<E>* ch) {
        if (!trace_) return;
        trace_(EventTrace{E::name, detail::TypeName<typename E::Signature>(), detail::ChannelId<E>(),
                          E::isQuery, ch ? ch->liveCount() : 0});
    }

    template <class E, class... P, class... A>
    void sendAs(Pack<P...>, A&&... args) {
        static_assert(sizeof...(P) == sizeof...(A), "wrong number of event arguments");
        dispatch<E, P...>(std::forward<A>(args)...);
    }

    // The arguments convert to the declared parameter types once, here.
    template <class E, class... P>
    void dispatch(P... args) {
        const std::uint32_t id = detail::ChannelId<E>();
        if (id >= channels_.size() || !channels_[id]) {
            traceSend<E>(nullptr);
            return;
        }
        // Keeps the channel alive should a listener destroy this bus.
        std::shared_ptr<detail::ChannelBase> hold = channels_[id];
        auto& ch = static_cast<ChannelOf<E>&>(*hold);
        traceSend<E>(&ch);
        ch.walk([&](auto& fn) {
            fn(args...);
            return false;
        });
    }

    template <class Q, class... P, class... A>
    std::optional<typename Q::Result> askAs(Pack<P...>, A&&... args) {
        static_assert(sizeof...(P) == sizeof...(A), "wrong number of query arguments");
        return answer<Q, P...>(std::forward<A>(args)...);
    }

    template <class Q, class... P>
    std::optional<typename Q::Result> answer(P... args) {
        std::optional<typename Q::Result> result;
        const std::uint32_t id = detail::ChannelId<Q>();
        if (id >= channels_.size() || !channels_[id]) {
            traceSend<Q>(nullptr);
            return result;
        }
        std::shared_ptr<detail::ChannelBase> hold = channels_[id];
        auto& ch = static_cast<ChannelOf<Q>&>(*hold);
        traceSend<Q>(&ch);
        ch.walk([&](auto& fn) {
            result = fn(args...);
            return result.has_value();
        });
        return result;
    }

    template <class Q, class Fn>
    static std::function<typename Q::Stored> wrapQuery(Fn&& fn) {
        return wrapQueryAs<Q>(typename Params<typename Q::Signature>::type{}, std::forward<Fn>(fn));
    }
    template <class Q, class Fn, class... P>
    static std::function<typename Q::Stored> wrapQueryAs(Pack<P...>, Fn&& fn) {
        using Ret = std::invoke_result_t<Fn&, P...>;
        if constexpr (detail::IsOptional<std::remove_cvref_t<Ret>>::value) {
            return std::function<typename Q::Stored>(std::forward<Fn>(fn));
        } else {
            return [f = std::forward<Fn>(fn)](P... args) mutable -> std::optional<typename Q::Result> {
                return std::invoke(f, std::forward<P>(args)...);
            };
        }
    }

    std::vector<std::shared_ptr<detail::ChannelBase>> channels_;
    TraceHook trace_;
};

}  // namespace hl
