#include "platform/terminal/tone_player.h"

#include <vector>

namespace sss {
namespace {

constexpr unsigned kSampleRate = 44100;
constexpr unsigned kLatencyMicroseconds = 30000;    // short notes of 13 ms must still be heard
constexpr int kFramesPerChunk = kSampleRate / 200;  // 5 ms
constexpr std::int16_t kAmplitude = 6000;

// alsa-lib reports to standard error, which would scramble the screen.
void IgnoreAlsaMessages(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

std::unique_ptr<TonePlayer> TonePlayer::Open() {
  snd_lib_error_set_handler(IgnoreAlsaMessages);
  snd_pcm_t* device = nullptr;
  if (snd_pcm_open(&device, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0)
    return nullptr;
  if (snd_pcm_nonblock(device, 0) < 0 ||
      snd_pcm_set_params(device, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kSampleRate,
                         1, kLatencyMicroseconds) < 0) {
    snd_pcm_close(device);
    return nullptr;
  }
  return std::make_unique<TonePlayer>(device);
}

TonePlayer::TonePlayer(snd_pcm_t* device) : device_(device), thread_([this] { Play(); }) {}

TonePlayer::~TonePlayer() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
    hertz_ = 0;
  }
  changed_.notify_all();
  thread_.join();
  snd_pcm_close(device_);
}

void TonePlayer::Start(int hertz) {
  {
    std::lock_guard lock(mutex_);
    hertz_ = hertz;
  }
  changed_.notify_all();
}

void TonePlayer::Stop() { hertz_ = 0; }

void TonePlayer::Play() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return quit_ || hertz_ != 0; });
    if (quit_) return;
    lock.unlock();
    PlayWhileSounding();
    lock.lock();
  }
}

// Keeps the device's short buffer full of the wave while the tone is on, and
// throws away what is still queued the moment it goes off, so that notes end
// on time.
void TonePlayer::PlayWhileSounding() {
  std::vector<std::int16_t> chunk(kFramesPerChunk);
  double phase = 0;  // in periods, carried across chunks and pitch changes
  snd_pcm_prepare(device_);
  for (int hertz; (hertz = hertz_) != 0;) {
    double step = static_cast<double>(hertz) / kSampleRate;
    for (std::int16_t& sample : chunk) {
      sample = phase < 0.5 ? kAmplitude : -kAmplitude;
      phase += step;
      if (phase >= 1) phase -= static_cast<int>(phase);
    }
    snd_pcm_sframes_t written = snd_pcm_writei(device_, chunk.data(), chunk.size());
    if (written < 0) snd_pcm_recover(device_, static_cast<int>(written), 1);
  }
  snd_pcm_drop(device_);
}

}  // namespace sss
