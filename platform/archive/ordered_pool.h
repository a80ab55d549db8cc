#pragma once
// Runs tasks on worker threads and hands their results back in the order the
// tasks were given, so work is done ahead (and beside the caller's own reading
// and writing) while the caller consumes it in sequence. Tasks travel in
// batches of a few, so that waking a thread costs little beside the work.

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <thread>
#include <vector>

namespace kalvo::archive {

template <typename Result>
class OrderedPool
{
public:
    explicit OrderedPool(int threads) : capacity_(kBatchSize * kBatchesPerThread * std::max(threads, 1))
    {
        for (int i = 0; i < std::max(threads, 1); ++i) {
            workers_.emplace_back([this] { work(); });
            pthread_setname_np(workers_.back().native_handle(), "archive-codec"); // for ps and perf
        }
    }

    ~OrderedPool()
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread &worker : workers_)
            worker.join();
    }

    OrderedPool(const OrderedPool &) = delete;
    OrderedPool &operator=(const OrderedPool &) = delete;

    // True when the caller should take a result before submitting more.
    bool full() const { return pending_ >= capacity_; }
    bool empty() const { return pending_ == 0; }

    void submit(std::function<Result()> task)
    {
        if (!open_) {
            open_ = std::make_shared<Batch>();
            batches_.push_back(open_);
        }
        open_->tasks.push_back(std::move(task));
        ++pending_;
        if (open_->tasks.size() == kBatchSize)
            queueOpenBatch();
    }

    // The result of the oldest task not yet taken; waits for it.
    Result next()
    {
        const std::shared_ptr<Batch> batch = batches_.front();
        if (batch == open_)
            queueOpenBatch();
        {
            std::unique_lock lock(mutex_);
            done_.wait(lock, [&] { return batch->done; });
        }
        Result result = std::move(batch->results[taken_++]);
        --pending_;
        if (taken_ == batch->results.size()) {
            batches_.pop_front();
            taken_ = 0;
        }
        return result;
    }

    // Forgets every task not yet taken, after the running ones have finished.
    void clear()
    {
        batches_.clear();
        open_.reset();
        taken_ = 0;
        pending_ = 0;
        std::unique_lock lock(mutex_);
        queue_.clear();
        done_.wait(lock, [this] { return running_ == 0; });
    }

private:
    static constexpr std::size_t kBatchSize = 8;
    static constexpr std::size_t kBatchesPerThread = 4;

    struct Batch {
        std::vector<std::function<Result()>> tasks;
        std::vector<Result> results;
        bool done = false;
    };

    void queueOpenBatch()
    {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(open_));
        }
        open_.reset();
        wake_.notify_one();
    }

    void work()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_)
                return;
            std::shared_ptr<Batch> batch = std::move(queue_.front());
            queue_.pop_front();
            ++running_;
            lock.unlock();
            for (auto &task : batch->tasks)
                batch->results.push_back(task());
            lock.lock();
            --running_;
            batch->done = true;
            batch.reset(); // the caller's thread frees the batch and what its tasks hold
            done_.notify_all();
        }
    }

    const std::size_t capacity_;
    // The caller's side: batches with results not yet taken, the one being filled.
    std::deque<std::shared_ptr<Batch>> batches_;
    std::shared_ptr<Batch> open_;
    std::size_t taken_ = 0;
    std::size_t pending_ = 0;

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<std::shared_ptr<Batch>> queue_;
    int running_ = 0;
    bool stopping_ = false;
};

} // namespace kalvo::archive
