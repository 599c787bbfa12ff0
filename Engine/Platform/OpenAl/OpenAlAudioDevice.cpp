/*
 * Plays clips through OpenAL sources, on a real output or a loopback device rendered on demand.
 * Open takes a cached buffer for the clip and a source from the idle list, or makes a new one;
 * Apply, Run and Progress then work on that voice, and Close returns its source to the idle list.
 * OpenAL calls act on the process's current context, so methods that touch sources or buffers
 * first make this device's context current. Buffers stay cached until the device is destroyed.
 */
#include "Engine/Platform/OpenAl/OpenAlAudioDevice.h"

#include "Engine/Core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

ALCdevice* AsDevice(void* device) {
    return static_cast<ALCdevice*>(device);
}

ALCcontext* AsContext(void* context) {
    return static_cast<ALCcontext*>(context);
}

// Mono sources placed on the listener: heard at their gain, neither panned nor faded with distance.
void PlaceOnListener(ALuint source) {
    // Relative to the listener, position zero is the listener itself wherever it stands.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0);
}

} // namespace

std::shared_ptr<OpenAlAudioDevice> OpenAlAudioDevice::TryOpen() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        Log::Info("no sound device, playing silent");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (context == nullptr) {
        Log::Info(fmt::format("no sound: the sound device refused a mixer (error {:#x})", alcGetError(device)));
        // No object owns the device yet, so it must be closed by hand on this path.
        alcCloseDevice(device);
        return nullptr;
    }
    return std::shared_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(device, context, false));
}

std::shared_ptr<OpenAlAudioDevice> OpenAlAudioDevice::OpenLoopback(int sampleRate) {
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
        return nullptr;
    }
    // Loopback is an extension, so its functions are looked up at run time instead of being linked
    // directly.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    if (open == nullptr) {
        return nullptr;
    }
    ALCdevice* device = open(nullptr);
    if (device == nullptr) {
        return nullptr;
    }
    // Key and value pairs ended by a zero. Mono float must match what Render allocates, one float
    // per frame; a rate of 4000 is raised to 8000.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_MONO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 std::clamp(sampleRate, 8000, 192000),
                                 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (context == nullptr) {
        alcCloseDevice(device);
        return nullptr;
    }
    return std::shared_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(device, context, true));
}

// Takes over both handles; the destructor releases them.
OpenAlAudioDevice::OpenAlAudioDevice(void* alDevice, void* alContext, bool isLoopback)
    : device(alDevice), context(alContext), loopback(isLoopback) {
    MakeCurrent();
    const ALCchar* spec = alcGetString(AsDevice(device), ALC_DEVICE_SPECIFIER);
    name = spec != nullptr ? spec : "";
    // Distance never changes the volume; gain alone decides it.
    alDistanceModel(AL_NONE);
}

// Sources go before buffers, since OpenAL refuses to delete a buffer still attached to a source.
// The context is released before it is destroyed, and the device closes last because it can't
// close while it has a context.
OpenAlAudioDevice::~OpenAlAudioDevice() {
    MakeCurrent();
    for (auto& [sound, voice] : voices) {
        alSourceStop(voice.source);
        alDeleteSources(1, &voice.source);
    }
    for (ALuint source : idle) {
        alDeleteSources(1, &source);
    }
    for (auto& [key, entry] : buffers) {
        alDeleteBuffers(1, &entry.buffer);
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(AsContext(context));
    alcCloseDevice(AsDevice(device));
}

void OpenAlAudioDevice::MakeCurrent() const {
    // One context is current per process; a second device (a test's loopback beside the window's) takes turns.
    if (alcGetCurrentContext() != AsContext(context)) {
        alcMakeContextCurrent(AsContext(context));
    }
}

std::vector<float> OpenAlAudioDevice::Render(int frames) {
    if (!loopback || frames <= 0) {
        return {};
    }
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(AsDevice(device), "alcRenderSamplesSOFT"));
    if (render == nullptr) {
        return {};
    }
    MakeCurrent();
    std::vector<float> out(static_cast<std::size_t>(frames));
    render(AsDevice(device), out.data(), frames);
    return out;
}

// Converts a clip once and caches the result by the clip's address. Returns 0, which is no valid
// buffer, when OpenAL refuses the data; a refusal isn't cached, so the next Open tries again.
std::uint32_t OpenAlAudioDevice::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    if (auto it = buffers.find(clip.get()); it != buffers.end()) {
        return it->second.buffer;
    }
    std::vector<ALshort> pcm;
    pcm.reserve(clip->Samples().size());
    for (float s : clip->Samples()) {
        // Full scale 1.0 becomes 32767, and -0.5 becomes -16384, as lround rounds halves away from
        // zero.
        pcm.push_back(static_cast<ALshort>(std::lround(s * 32767.0f)));
    }
    ALuint buffer = 0;
    // Clears any earlier error, so the check below reports only on these calls.
    alGetError();
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(ALshort)),
                 clip->SampleRate());
    if (ALenum error = alGetError(); error != AL_NO_ERROR) {
        Log::Warning(
            fmt::format("clip {} is not played: the sound library refused it (error {:#x})", clip->Name(), error));
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    buffers.emplace(clip.get(), Buffer{clip, buffer});
    return buffer;
}

OpenAlAudioDevice::Voice* OpenAlAudioDevice::VoiceOf(SoundId sound) {
    auto it = voices.find(sound.value);
    return it != voices.end() ? &it->second : nullptr;
}

bool OpenAlAudioDevice::Open(SoundId sound, const std::shared_ptr<const AudioClip>& clip) {
    MakeCurrent();
    const ALuint buffer = BufferFor(clip);
    if (buffer == 0) {
        return false;
    }
    ALuint source = 0;
    if (!idle.empty()) {
        source = idle.back();
        idle.pop_back();
    } else if (sourcesMade < MaxVoices) {
        alGetError();
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) {
            return false;
        }
        // Counts sources ever made and never falls, because Close keeps them for reuse; together
        // with the test above it holds the total to MaxVoices.
        ++sourcesMade;
        PlaceOnListener(source);
    } else {
        return false; // every voice busy: the sound is dropped
    }
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    // The voice is only prepared here; sound begins when Run is called with running set.
    voices[sound.value] = {source, false};
    return true;
}

void OpenAlAudioDevice::Apply(SoundId sound, float gain, float pitch, bool loop) {
    if (Voice* voice = VoiceOf(sound)) {
        MakeCurrent();
        alSourcef(voice->source, AL_GAIN, gain);
        alSourcef(voice->source, AL_PITCH, pitch);
        alSourcei(voice->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
}

void OpenAlAudioDevice::Run(SoundId sound, bool running) {
    Voice* voice = VoiceOf(sound);
    if (voice == nullptr) {
        return;
    }
    MakeCurrent();
    ALint state = AL_INITIAL;
    alGetSourcei(voice->source, AL_SOURCE_STATE, &state);
    // Playing an already playing source would restart it from the beginning, and a stopped one has
    // finished, so only fresh or paused sources are started.
    if (running && (state == AL_INITIAL || state == AL_PAUSED)) {
        alSourcePlay(voice->source);
        voice->started = true;
    } else if (!running && state == AL_PLAYING) {
        alSourcePause(voice->source);
    }
}

void OpenAlAudioDevice::Close(SoundId sound) {
    auto it = voices.find(sound.value);
    if (it == voices.end()) {
        return;
    }
    MakeCurrent();
    alSourceStop(it->second.source);
    // Rewinding returns the source to AL_INITIAL. Left in AL_STOPPED, it would be ignored by Run
    // when reused for the next sound.
    alSourceRewind(it->second.source);
    // Lets go of the clip's buffer, which OpenAL permits only while the source isn't playing.
    alSourcei(it->second.source, AL_BUFFER, 0);
    idle.push_back(it->second.source);
    voices.erase(it);
}

bool OpenAlAudioDevice::Progress(SoundId sound, float& positionSeconds, bool& finished) {
    Voice* voice = VoiceOf(sound);
    if (voice == nullptr) {
        return false;
    }
    MakeCurrent();
    ALint state = AL_INITIAL;
    alGetSourcei(voice->source, AL_SOURCE_STATE, &state);
    ALfloat seconds = 0;
    alGetSourcef(voice->source, AL_SEC_OFFSET, &seconds);
    positionSeconds = seconds;
    // The started flag keeps a voice that has not yet been run from being reported as finished. A
    // paused one isn't finished either, as its state is AL_PAUSED.
    finished = voice->started && state == AL_STOPPED;
    return true;
}

} // namespace Engine
