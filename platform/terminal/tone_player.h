#pragma once
// The speaker on the sound card: a square wave at the frequency, played from
// its own thread so that the program's timing is not held up by the device.
#include <alsa/asoundlib.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace sss {

class TonePlayer {
 public:
  // nullptr when there is no sound device to play on.
  static std::unique_ptr<TonePlayer> Open();
  explicit TonePlayer(snd_pcm_t* device);
  ~TonePlayer();
  TonePlayer(const TonePlayer&) = delete;
  TonePlayer& operator=(const TonePlayer&) = delete;

  void Start(int hertz);
  void Stop();

 private:
  void Play();
  void PlayWhileSounding();

  snd_pcm_t* device_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::atomic<int> hertz_{0};
  bool quit_ = false;
  std::thread thread_;
};

}  // namespace sss
