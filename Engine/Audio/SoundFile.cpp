/*
 * Decodes a WAV or Ogg file into a mono clip with libsndfile, loaded at run time. DecodeSoundFile
 * gets the decoder, opens the file, checks the header's format, channels, rate and length, then
 * reads blocks and averages the channels. A check that fails throws SoundFileError naming the
 * file, and the handle closes itself on the way out.
 */
#include "Engine/Audio/SoundFile.h"

#include "Engine/Core/SharedLibrary.h"

#include <fmt/format.h>
#include <memory>
#include <sndfile.h>
#include <vector>

namespace Engine {

namespace {

// The decoder and its codecs are loaded at the first sound decoded, not at start: a run that plays nothing
// (headless, most tests) never loads them.
struct Decoder {
    static constexpr const char* File = "libsndfile.so.1";

    // Must stay the first member: members are initialised in order, and each Find below needs the
    // opened library.
    SharedLibrary library = SharedLibrary::Open(File);
    // decltype takes only the function's type from the header, so nothing here links against the
    // library.
    decltype(&sf_open) open = library.Find<decltype(&sf_open)>("sf_open");
    decltype(&sf_close) close = library.Find<decltype(&sf_close)>("sf_close");
    decltype(&sf_readf_float) readFloat = library.Find<decltype(&sf_readf_float)>("sf_readf_float");
    decltype(&sf_error) error = library.Find<decltype(&sf_error)>("sf_error");
    decltype(&sf_strerror) describe = library.Find<decltype(&sf_strerror)>("sf_strerror");

    bool Ready() const {
        return open != nullptr && close != nullptr && readFloat != nullptr && error != nullptr && describe != nullptr;
    }
};

const Decoder& LoadDecoder(const std::filesystem::path& file) {
    // Built once and shared by later calls. A decoder that lacks a function is kept too, so each
    // later call throws again without another load.
    static const Decoder decoder;
    if (!decoder.Ready()) {
        throw SoundFileError(fmt::format("sound file {} cannot be read: the sound decoder {} cannot be loaded ({})",
                                         file.string(), Decoder::File, decoder.library.Problem()));
    }
    return decoder;
}

} // namespace

AudioClip DecodeSoundFile(const std::filesystem::path& file, std::string name) {
    const Decoder& sf = LoadDecoder(file);
    SF_INFO info{};
    auto closeFile = [&sf](SNDFILE* opened) { sf.close(opened); };
    // unique_ptr skips its deleter for null, so a failed open is never passed to close.
    std::unique_ptr<SNDFILE, decltype(closeFile)> handle(sf.open(file.c_str(), SFM_READ, &info), closeFile);
    if (!handle) {
        // With no handle, libsndfile describes the error of the last failed open.
        throw SoundFileError(fmt::format("sound file {} cannot be read: {}", file.string(), sf.describe(nullptr)));
    }
    // The mask leaves the container type and drops the sample encoding and byte order.
    const int format = info.format & SF_FORMAT_TYPEMASK;
    if (format != SF_FORMAT_WAV && format != SF_FORMAT_OGG) {
        throw SoundFileError(fmt::format("sound file {} is neither WAV nor Ogg Vorbis", file.string()));
    }
    if (info.channels < 1 || info.channels > 8 || info.samplerate < 8000 || info.samplerate > 192000) {
        throw SoundFileError(fmt::format("sound file {} has {} channels at {} Hz: mono to 8 channels at 8-192 kHz",
                                         file.string(), info.channels, info.samplerate));
    }
    // Checked before the reserve below, so a header with a huge frame count can't ask for that
    // much memory.
    if (info.frames <= 0 || static_cast<double>(info.frames) > MaxSoundFileSeconds * info.samplerate) {
        throw SoundFileError(fmt::format("sound file {} holds {} frames: 1 frame to {} s", file.string(), info.frames,
                                         MaxSoundFileSeconds));
    }
    // Read in blocks: a file's frame count is its header's word, and a damaged one may hold fewer.
    const auto channels = static_cast<std::size_t>(info.channels);
    std::vector<float> block(4096 * channels);
    std::vector<float> mono;
    mono.reserve(static_cast<std::size_t>(info.frames));
    for (;;) {
        // Counts frames, not samples: 4096 stereo frames fill 8192 floats, the size of the block.
        const sf_count_t read = sf.readFloat(handle.get(), block.data(), 4096);
        if (read <= 0) {
            break;
        }
        for (sf_count_t frame = 0; frame < read; ++frame) {
            float sum = 0;
            for (std::size_t c = 0; c < channels; ++c) {
                sum += block[static_cast<std::size_t>(frame) * channels + c];
            }
            // The average keeps the mix within the range of its channels: 0.5 and -0.1 give 0.2.
            mono.push_back(sum / static_cast<float>(channels));
        }
    }
    // A read of 0 may mean the end or an error, so the two are told apart only after the loop.
    if (sf.error(handle.get()) != SF_ERR_NO_ERROR) {
        throw SoundFileError(fmt::format("sound file {} is damaged: {}", file.string(), sf.describe(handle.get())));
    }
    if (mono.empty()) {
        throw SoundFileError(fmt::format("sound file {} holds no samples", file.string()));
    }
    // The rate was checked against the same limits the clip clamps to, so it passes unchanged and
    // the sound keeps its speed.
    return AudioClip(std::move(name), info.samplerate, std::move(mono));
}

} // namespace Engine
