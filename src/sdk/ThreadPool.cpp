/*
 * Submit queues an item under the mutex and wakes one worker; each worker loops in Work, taking
 * items from the front until the pool is stopping and the queue is empty.
 */
#include "sdk/ThreadPool.h"

ThreadPool::ThreadPool(int workers) {
    threads.reserve(static_cast<size_t>(workers));
    for (int i = 0; i < workers; ++i) threads.emplace_back([this] { Work(); });
}

ThreadPool::~ThreadPool() {
    {
        // Set under the mutex, so a worker about to sleep cannot miss the wake-up.
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    for (auto& t : threads) t.join();
}

void ThreadPool::Submit(std::function<void()> item) {
    {
        std::lock_guard lock(mutex);
        queue.push_back(std::move(item));
    }
    wake.notify_one();
}

void ThreadPool::Work() {
    for (;;) {
        std::function<void()> item;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            if (queue.empty()) return;  // stopping, and nothing left to run
            item = std::move(queue.front());
            queue.pop_front();
        }
        // Runs unlocked, so an item may itself call Submit.
        item();
    }
}
