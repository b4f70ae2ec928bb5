/*
 * Calls into the fake go through the bridge object to Answer, which records the call, stores or
 * drops a callback and picks the reply, all under one mutex. Reports go the other way: a Report
 * function fetches a stored callback and invokes it on a new thread, which Join waits for. A test
 * therefore lets the SDK register first, then reports, joins and runs a frame to see the effect.
 * The mutex covers the call log, the callbacks and the thread list, while tests write the answer
 * tables directly.
 */
#include "FakeHost.h"

namespace {
class FakeInstance : public engine::HostObject {
public:
    explicit FakeInstance(FakeHost* h) : host(h) {}
    engine::HostValue Call(const std::string& method, const engine::HostArgs& args) override {
        return host->Answer(method, args);
    }
    // Not owned: the FakeHost must outlive every instance made from it.
    FakeHost* host;
};

class FakeBridgeClass : public engine::HostClass {
public:
    FakeBridgeClass(FakeHost* h, std::string n) : host(h), name(std::move(n)) {}
    const std::string& Name() const override { return name; }
    engine::HostValue CallStatic(const std::string& method, const engine::HostArgs&) override {
        throw engine::HostError("no static method " + method);
    }
    engine::HostValue GetStatic(const std::string& field) override {
        if (field != "sInstance") throw engine::HostError("no static field " + field);
        // An empty value means the class exists but has no instance yet; an unknown field throws
        // instead.
        if (!host->hasInstance) return {};
        // Each read makes a new object, which is harmless because all state lives in the host.
        return std::static_pointer_cast<engine::HostObject>(std::make_shared<FakeInstance>(host));
    }
    FakeHost* host;
    std::string name;
};

// Gives T's default when the index is past the end or the argument holds another type, so a short
// call does not throw. Types must match exactly: a string read as int gives 0.
template <class T>
T ArgAt(const engine::HostArgs& args, size_t i) {
    if (i < args.size())
        if (auto* v = std::get_if<T>(&args[i])) return *v;
    return T{};
}
}  // namespace

FakeHost::FakeHost() {
    engine::Host::SetCurrent(this);
}

FakeHost::~FakeHost() {
    // Threads must be joined before the members go: destroying a joinable std::thread terminates
    // the program.
    Join();
    // If a later host has taken over, it stays installed.
    if (engine::Host::Current() == this) engine::Host::SetCurrent(nullptr);
}

std::shared_ptr<engine::HostClass> FakeHost::FindClass(const std::string& name) {
    if (!hasBridgeClass || name != "com.fake.Bridge") return nullptr;
    return std::make_shared<FakeBridgeClass>(this, name);
}

engine::HostValue FakeHost::Answer(const std::string& method, const engine::HostArgs& args) {
    // Held until the reply is chosen. The mutex is not recursive, so nothing below may call Count,
    // AdCallback or the other locking members.
    std::lock_guard lock(mutex);
    calls.push_back({method, args});
    using Cb = std::shared_ptr<engine::HostCallback>;
    // A second registration for the same position replaces the first.
    if (method == "AddAdListener") adCallbacks[ArgAt<int>(args, 0)] = ArgAt<Cb>(args, 1);
    if (method == "AddAbListener") abCallbacks[ArgAt<std::string>(args, 0)] = ArgAt<Cb>(args, 1);
    if (method == "RemoveAbListener") abCallbacks.erase(ArgAt<std::string>(args, 0));
    if (method == "AddNtpListener") ntpCallback = ArgAt<Cb>(args, 0);
    if (method == "SetObject" && ArgAt<std::string>(args, 0) == "SetFissionListener")
        shareCallback = ArgAt<Cb>(args, 1);
    if (method == "HadCache") return hadCache;
    if (method == "Load2ShowAd" || method == "ShowAd" || method == "ShowOpenAd" || method == "ShowRewardAd")
        return showResult;
    if (method == "Is") {
        auto it = is.find(ArgAt<std::string>(args, 0));
        return it != is.end() && it->second;
    }
    if (method == "getString") {
        auto key = ArgAt<std::string>(args, 0);
        auto str = ArgAt<std::string>(args, 1);
        // For "AbContent" with "eid", "AbContent|eid" is tried first; a plain "AbContent" entry
        // then serves any second argument.
        auto it = strings.find(key + "|" + str);
        if (it == strings.end()) it = strings.find(key);
        if (it == strings.end()) return {};  // a null answer
        return it->second;
    }
    if (method == "getInt") {
        auto it = ints.find(ArgAt<std::string>(args, 0));
        return it != ints.end() ? it->second : 0;
    }
    if (method == "getLong") {
        auto it = longs.find(ArgAt<std::string>(args, 0));
        return it != longs.end() ? it->second : int64_t{0};
    }
    return {};
}

std::vector<FakeHost::Call> FakeHost::Calls() const {
    std::lock_guard lock(mutex);
    return calls;
}

int FakeHost::Count(const std::string& method) const {
    std::lock_guard lock(mutex);
    int n = 0;
    for (auto& c : calls) n += c.method == method;
    return n;
}

std::vector<std::string> FakeHost::Methods() const {
    std::lock_guard lock(mutex);
    std::vector<std::string> out;
    for (auto& c : calls) out.push_back(c.method);
    return out;
}

void FakeHost::ClearCalls() {
    std::lock_guard lock(mutex);
    calls.clear();
}

std::shared_ptr<engine::HostCallback> FakeHost::AdCallback(int position) const {
    std::lock_guard lock(mutex);
    auto it = adCallbacks.find(position);
    return it != adCallbacks.end() ? it->second : nullptr;
}

std::shared_ptr<engine::HostCallback> FakeHost::AbCallback(const std::string& name) const {
    std::lock_guard lock(mutex);
    auto it = abCallbacks.find(name);
    return it != abCallbacks.end() ? it->second : nullptr;
}

std::shared_ptr<engine::HostCallback> FakeHost::NtpCallback() const {
    std::lock_guard lock(mutex);
    return ntpCallback;
}

std::shared_ptr<engine::HostCallback> FakeHost::ShareCallback() const {
    std::lock_guard lock(mutex);
    return shareCallback;
}

void FakeHost::OnHostThread(std::function<void()> work) {
    std::lock_guard lock(mutex);
    threads.emplace_back(std::move(work));
}

// The callback is looked up here, on the caller's thread, so a later registration does not change
// this report. The lambda owns copies because the parameters may be gone when it runs; with no
// callback the thread does nothing.
void FakeHost::ReportAd(int position, const std::string& method) {
    auto cb = AdCallback(position);
    OnHostThread([cb, position, method] {
        if (cb) cb->Invoke(method, {position});
    });
}

void FakeHost::ReportAb(const std::string& name, bool isCache) {
    auto cb = AbCallback(name);
    OnHostThread([cb, name, isCache] {
        if (cb) cb->Invoke("OnAbSuccess", {name, isCache});
    });
}

void FakeHost::ReportNtp() {
    auto cb = NtpCallback();
    OnHostThread([cb] {
        if (cb) cb->Invoke("OnNtpGet", {});
    });
}

void FakeHost::ReportShare(const std::string& method, engine::HostArgs args) {
    auto cb = ShareCallback();
    OnHostThread([cb, method, args] {
        if (cb) cb->Invoke(method, args);
    });
}

void FakeHost::Join() {
    std::vector<std::thread> running;
    {
        // Only the swap is locked. Joining under the lock would deadlock with a thread that is
        // calling Answer.
        std::lock_guard lock(mutex);
        running.swap(threads);
    }
    for (auto& t : running) t.join();
}
