#include "platform/speaker.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>
#include <csignal>

#include "platform/tone.h"

namespace q {

namespace {

// The audio library's threads (started while the device opens) take no
// signals: they stay with the program's own thread, whose handlers put the
// terminal back. Faults raised by a thread itself stay deliverable.
class SignalsHeldBack {
 public:
  SignalsHeldBack() {
    sigset_t set;
    sigfillset(&set);
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP}) sigdelset(&set, sig);
    pthread_sigmask(SIG_BLOCK, &set, &old_);
  }
  ~SignalsHeldBack() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }

 private:
  sigset_t old_;
};

// Sound libraries write their complaints (no card, no server) to standard
// error, which is the terminal the screen is on: they go nowhere while the
// libraries load and the device is opened.
class StderrHushed {
 public:
  StderrHushed() {
    saved_ = dup(STDERR_FILENO);
    int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~StderrHushed() {
    if (saved_ >= 0) {
      dup2(saved_, STDERR_FILENO);
      close(saved_);
    }
  }

 private:
  int saved_ = -1;
};

}  // namespace

Speaker::Speaker(SoundMode mode, SoundCardOpener open) : mode_(mode) {
  if (mode_ != SoundMode::Card) return;
  SignalsHeldBack held;
  StderrHushed hushed;
  card_ = open(failure_);
}

Speaker::~Speaker() = default;

void Speaker::Play(int hz, int64_t micros) {
  if (card_ == nullptr) return;
  samples_.clear();
  AppendTone(samples_, hz, micros);
  if (!samples_.empty()) card_->Queue(samples_);
}

}  // namespace q
