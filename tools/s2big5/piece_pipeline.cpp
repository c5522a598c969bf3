// SPDX-License-Identifier: GPL-3.0-or-later
#include "piece_pipeline.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "code_page_facts.h"
#include "text_converter.h"

namespace s2big5 {
namespace {

void ConvertOnThisThread(ByteSource& source, const PieceRun& run, ReplacementTally& tally,
                         const PieceSink& sink) {
  PieceReader reader(source, run.from, run.limits);
  PieceConverter converter(run.from, run.to, run.utf8_route);
  std::string piece, converted;
  for (bool first = true; reader.Next(piece); first = false) {
    const std::string_view text = first ? WithoutByteOrderMark(piece, run.from) : piece;
    converted.clear();
    PiecePlaces places;
    converter.Convert(text, tally.open(), converted, places);
    tally.Add(places);
    if (!sink(converted, tally, piece.size())) return;
  }
}

struct Job {
  std::string piece;
  std::size_t skipped = 0;  // a byte order mark at the text's start
  std::string converted;
  PiecePlaces places;
  std::exception_ptr error;
  bool done = false;
};

// Pieces read on the calling thread, converted on workers, handed on in order
// by whichever worker finds the oldest piece done.
class ParallelRun {
 public:
  ParallelRun(const PieceRun& run, ReplacementTally& tally, const PieceSink& sink)
      : run_(run), tally_(tally), sink_(sink) {}
  ~ParallelRun() { Finish(); }

  // Starts workers, up to `count`; how many run. A thread that cannot be
  // made, for want of memory, is done without.
  unsigned Start(unsigned count);

  // Converts the first piece on this thread, and the rest, if any, on workers.
  void Run(ByteSource& source);

 private:
  // Reads on to the source, but hands on every piece in flight before a read
  // that would wait.
  class DrainingSource final : public ByteSource {
   public:
    DrainingSource(ByteSource& source, ParallelRun& run) : source_(source), run_(run) {}
    std::size_t Read(char* buffer, std::size_t size) override {
      if (!source_.Ready() && !run_.Drain()) return 0;  // stopped: no more is needed
      return source_.Read(buffer, size);
    }
    bool Ready() override { return source_.Ready(); }
    bool ReadsArePushed() override { return source_.ReadsArePushed(); }

   private:
    ByteSource& source_;
    ParallelRun& run_;
  };

  static void* WorkerMain(void* run);
  void Work();
  // Converts and hands on one piece on this thread; false when the run stops.
  bool ConvertHere(PieceConverter& converter, Job& job);
  void HandOnDone(std::unique_lock<std::mutex>& lock);
  bool HandOn(Job& job);
  // Waits until every piece in flight is handed on; false when the run stopped.
  bool Drain();
  void Finish();

  const PieceRun& run_;
  ReplacementTally& tally_;
  const PieceSink& sink_;
  std::vector<pthread_t> workers_;

  std::mutex mutex_;
  std::condition_variable work_, room_;
  std::deque<std::unique_ptr<Job>> jobs_;  // in flight, in input order
  std::size_t in_flight_ = 0;              // the most pieces in jobs_
  std::size_t taken_ = 0;                  // jobs_[0, taken_) are being or have been converted
  std::vector<std::unique_ptr<Job>> spare_;
  bool ended_ = false, stopped_ = false, handing_on_ = false;
  std::exception_ptr error_;  // of the first piece that failed
};

unsigned ParallelRun::Start(unsigned count) {
  // Little stack, as the conversion keeps its data on the heap: threads must
  // not take the address space that a limit leaves for the pieces.
  constexpr std::size_t kStack = std::size_t{2} << 20;
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return 0;
  pthread_attr_setstacksize(&attributes, kStack);
  workers_.reserve(count);
  for (unsigned i = 0; i < count; ++i) {
    pthread_t worker;
    if (pthread_create(&worker, &attributes, WorkerMain, this) != 0) break;
    workers_.push_back(worker);
  }
  pthread_attr_destroy(&attributes);
  // Two waiting besides those being converted keep every thread busy.
  in_flight_ = workers_.size() + 2;
  return static_cast<unsigned>(workers_.size());
}

void* ParallelRun::WorkerMain(void* run) {
  static_cast<ParallelRun*>(run)->Work();
  return nullptr;
}

bool ParallelRun::ConvertHere(PieceConverter& converter, Job& job) {
  job.converted.clear();
  converter.Convert(std::string_view(job.piece).substr(job.skipped), tally_.open(), job.converted,
                    job.places);
  return HandOn(job);
}

void ParallelRun::Run(ByteSource& input) {
  DrainingSource source(input, *this);
  PieceReader reader(source, run_.from, run_.limits);
  // A text of one piece starts no thread: the first is converted here, and
  // the workers start with the second.
  auto job = std::make_unique<Job>();
  if (!reader.Next(job->piece)) return;
  job->skipped = job->piece.size() - WithoutByteOrderMark(job->piece, run_.from).size();
  {
    PieceConverter converter(run_.from, run_.to, run_.utf8_route);
    if (!ConvertHere(converter, *job)) {
      if (error_) std::rethrow_exception(error_);
      return;
    }
    job->skipped = 0;
    if (!reader.Next(job->piece)) return;
    // Built before the workers share it.
    CodePageFacts::Get();
    if (Start(std::min(run_.threads, kMostThreads)) == 0) {
      do {
        if (!ConvertHere(converter, *job)) break;
      } while (reader.Next(job->piece));
      if (error_) std::rethrow_exception(error_);
      return;
    }
  }
  std::exception_ptr read_error;
  try {
    for (;;) {
      {
        std::lock_guard lock(mutex_);
        if (stopped_) break;
        jobs_.push_back(std::move(job));
        work_.notify_one();
      }
      {
        std::unique_lock lock(mutex_);
        room_.wait(lock, [&] { return stopped_ || jobs_.size() < in_flight_; });
        if (stopped_) break;
        if (!spare_.empty()) {
          job = std::move(spare_.back());
          spare_.pop_back();
        }
      }
      if (job == nullptr) job = std::make_unique<Job>();
      if (!reader.Next(job->piece)) break;
    }
  } catch (...) {
    // The pieces before it go first, as on one thread; a run stopped by one
    // of them never got to this read.
    read_error = std::current_exception();
  }
  const bool whole = Drain();
  Finish();
  if (error_) std::rethrow_exception(error_);
  if (whole && read_error) std::rethrow_exception(read_error);
}

void ParallelRun::Work() {
  PieceConverter converter(run_.from, run_.to, run_.utf8_route);
  std::unique_lock lock(mutex_);
  for (;;) {
    work_.wait(lock, [&] { return stopped_ || ended_ || taken_ < jobs_.size(); });
    if (stopped_ || taken_ == jobs_.size()) return;
    Job& job = *jobs_[taken_++];
    const unsigned open = tally_.open();
    lock.unlock();
    try {
      job.converted.clear();
      const std::string_view text = std::string_view(job.piece).substr(job.skipped);
      converter.Convert(text, open, job.converted, job.places);
    } catch (...) {
      job.error = std::current_exception();
    }
    lock.lock();
    job.done = true;
    if (!handing_on_) HandOnDone(lock);
  }
}

void ParallelRun::HandOnDone(std::unique_lock<std::mutex>& lock) {
  handing_on_ = true;
  while (!stopped_ && !jobs_.empty() && jobs_.front()->done) {
    std::unique_ptr<Job> job = std::move(jobs_.front());
    jobs_.pop_front();
    --taken_;
    lock.unlock();
    const bool go_on = HandOn(*job);
    lock.lock();
    if (!go_on) {
      stopped_ = true;
      work_.notify_all();
    }
    job->done = false;
    job->error = nullptr;
    spare_.push_back(std::move(job));
    room_.notify_all();
  }
  handing_on_ = false;
}

bool ParallelRun::HandOn(Job& job) {
  if (job.error) {
    error_ = job.error;
    return false;
  }
  tally_.Add(job.places);
  return sink_(job.converted, tally_, job.piece.size());
}

bool ParallelRun::Drain() {
  std::unique_lock lock(mutex_);
  room_.wait(lock, [&] { return stopped_ || jobs_.empty(); });
  return !stopped_;
}

void ParallelRun::Finish() {
  {
    std::lock_guard lock(mutex_);
    ended_ = true;
    work_.notify_all();
  }
  for (const pthread_t worker : workers_) pthread_join(worker, nullptr);
  workers_.clear();
}

}  // namespace

unsigned DefaultThreads() {
  cpu_set_t processors;
  CPU_ZERO(&processors);
  const int count = sched_getaffinity(0, sizeof processors, &processors) == 0
                        ? CPU_COUNT(&processors)
                        : static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(static_cast<unsigned>(std::max(count, 1)), 1u, kMostThreads);
}

void ConvertPieces(ByteSource& source, const PieceRun& run, ReplacementTally& tally,
                   const PieceSink& sink) {
  if (run.threads == 1) {
    ConvertOnThisThread(source, run, tally, sink);
    return;
  }
  ParallelRun parallel(run, tally, sink);
  parallel.Run(source);
}

}  // namespace s2big5
