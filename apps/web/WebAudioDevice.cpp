/*
 * Plays the engine's clips through one Web Audio context kept on the page's Module object, with
 * C++ holding just the ids. Play uploads a clip's samples on first use, takes the next voice
 * number and starts a source under it; the later calls find the voice by that number in the page's
 * table. Opening must come first, since the other audio calls read the shared state it makes.
 * Update has to run regularly, because finished voices stay in the table until it prunes them.
 */
#include "WebAudioDevice.h"

#include <emscripten/emscripten.h>

namespace {

// The page keeps its audio context across game sessions (an import starts a new one); buffers
// and voices belong to the session and start over.
EM_JS(int, PressworkAudioOpen, (), {
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return 0;
  if (!Module.pwAudio) {
    const ctx = new Context();
    const wake = () => { if (ctx.state === 'suspended') ctx.resume().catch(function() {}); };
    // Capture on the document runs these before the canvas's own handlers. They stay installed, so
    // a context suspended again later is also woken by the next gesture.
    for (const type of ['pointerdown', 'touchend', 'mousedown', 'keydown'])
      document.addEventListener(type, wake, { capture: true, passive: true });
    Module.pwAudio = { ctx: ctx, buffers: {}, voices: {} };
    // Starts voice v (clip, volume, pitch, loop, offset in seconds) on a new source: a resume
    // after a pause is a new start at the remembered offset.
    Module.pwAudio.start = function(voice, v) {
      const a = Module.pwAudio;
      const buffer = a.buffers[v.clip];
      // Without a buffer nothing enters the table, so the voice reads as not playing.
      if (!buffer) return;
      const source = a.ctx.createBufferSource();
      source.buffer = buffer;
      source.loop = v.loop;
      source.playbackRate.value = v.pitch;
      const gain = a.ctx.createGain();
      gain.gain.value = Math.max(v.volume, 0);
      source.connect(gain);
      gain.connect(a.ctx.destination);
      v.source = source;
      // The context's clock stands still while it is suspended, so a pause measures only time that
      // could be heard.
      v.startedAt = a.ctx.currentTime;
      v.paused = false;
      v.ended = false;
      source.onended = function() { v.ended = true; };
      // A looping voice's offset can exceed the clip: 7.5 s into a 2 s loop starts at 1.5 s.
      source.start(0, buffer.duration > 0 ? v.offset % buffer.duration : 0);
      a.voices[voice] = v;
    };
  }
  const a = Module.pwAudio;
  for (const id in a.voices) { const v = a.voices[id]; if (v.source) { v.source.onended = null; try { v.source.stop(); } catch (e) {} } }
  a.buffers = {};
  a.voices = {};
  return 1;
});

EM_JS(int, PressworkCanVibrate, (), { return typeof navigator.vibrate === 'function' ? 1 : 0; });

EM_JS(void, PressworkVibrate, (int milliseconds), {
  if (typeof navigator.vibrate === 'function') navigator.vibrate(milliseconds);
});

// The heap address is in bytes and HEAPF32 counts floats, hence the shift by 2. The samples are
// copied; a length of at least 1 is kept because createBuffer rejects 0.
EM_JS(void, PressworkAudioUpload, (int id, const float* samples, int count, int rate), {
  const a = Module.pwAudio;
  const buffer = a.ctx.createBuffer(1, Math.max(count, 1), rate);
  buffer.copyToChannel(HEAPF32.subarray(samples >> 2, (samples >> 2) + count), 0);
  a.buffers[id] = buffer;
});

EM_JS(void, PressworkAudioStart, (int voice, int clip, float volume, float pitch, int loop), {
  Module.pwAudio.start(voice, { clip: clip, volume: volume, pitch: pitch > 0 ? pitch : 1, loop: loop !== 0, offset: 0 });
});

EM_JS(void, PressworkAudioStop, (int voice), {
  const a = Module.pwAudio;
  const v = a.voices[voice];
  if (!v) return;
  if (v.source) { v.source.onended = null; try { v.source.stop(); } catch (e) {} }
  delete a.voices[voice];
});

// The offset is in clip seconds: 2 s heard at pitch 1.5 adds 3 s. The ended handler is removed
// before stopping, or the stop would mark the voice ended and pruning would delete it.
EM_JS(void, PressworkAudioPause, (int voice), {
  const a = Module.pwAudio;
  const v = a.voices[voice];
  if (!v || v.paused || v.ended) return;
  v.offset += (a.ctx.currentTime - v.startedAt) * v.pitch;
  v.source.onended = null;
  try { v.source.stop(); } catch (e) {}
  v.source = null;
  v.paused = true;
});

EM_JS(void, PressworkAudioResume, (int voice), {
  const a = Module.pwAudio;
  const v = a.voices[voice];
  if (!v || !v.paused) return;
  const duration = a.buffers[v.clip] ? a.buffers[v.clip].duration : 0;
  if (!v.loop && v.offset >= duration) { delete a.voices[voice]; return; }
  Module.pwAudio.start(voice, v);
});

EM_JS(int, PressworkAudioPlaying, (int voice), {
  const v = Module.pwAudio.voices[voice];
  return v && !v.paused && !v.ended ? 1 : 0;
});

EM_JS(void, PressworkAudioPrune, (), {
  const voices = Module.pwAudio.voices;
  for (const id in voices) if (voices[id].ended) delete voices[id];
});

}  // namespace

namespace presswork::web {

std::unique_ptr<WebAudioDevice> WebAudioDevice::Open() {
  // Opening also empties the page's buffers and voices, which matches the new device's empty clip
  // list and voice numbers from 1.
  if (!PressworkAudioOpen()) return nullptr;
  return std::unique_ptr<WebAudioDevice>(new WebAudioDevice(PressworkCanVibrate() != 0));
}

int WebAudioDevice::ClipId(const engine::AudioClipRef& clip) {
  for (const Uploaded& u : clips_)
    if (u.clip == clip) return u.id;
  // Entries are never removed, so size plus one is always a new id.
  const int id = static_cast<int>(clips_.size()) + 1;
  PressworkAudioUpload(id, clip->samples.data(), static_cast<int>(clip->samples.size()), clip->sampleRate);
  clips_.push_back({clip, id});
  return id;
}

engine::VoiceId WebAudioDevice::Play(const engine::AudioClipRef& clip, engine::VoiceSettings settings) {
  if (!clip || clip->samples.empty()) return engine::kNoVoice;
  const int clipId = ClipId(clip);
  const engine::VoiceId voice = next_++;
  PressworkAudioStart(static_cast<int>(voice), clipId, settings.volume, settings.pitch, settings.loop ? 1 : 0);
  return voice;
}

void WebAudioDevice::Stop(engine::VoiceId voice) { PressworkAudioStop(static_cast<int>(voice)); }
void WebAudioDevice::Pause(engine::VoiceId voice) { PressworkAudioPause(static_cast<int>(voice)); }
void WebAudioDevice::Resume(engine::VoiceId voice) { PressworkAudioResume(static_cast<int>(voice)); }
bool WebAudioDevice::IsPlaying(engine::VoiceId voice) const { return PressworkAudioPlaying(static_cast<int>(voice)) != 0; }
void WebAudioDevice::Update(double) { PressworkAudioPrune(); }
void WebAudioDevice::Vibrate(int milliseconds) { PressworkVibrate(milliseconds); }

}  // namespace presswork::web
