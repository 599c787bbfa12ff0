#pragma once

#include "Engine/Audio/AudioClip.h"

#include <filesystem>
#include <stdexcept>
#include <string>

namespace Engine {

/// A sound file that cannot be read; the message names the file and the reason.
class SoundFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Decodes a WAV or Ogg Vorbis file into a clip named `name`, its channels mixed down to mono. Throws
/// SoundFileError for a missing, unreadable or corrupt file, one with no samples, or one longer than
/// MaxSeconds.
AudioClip DecodeSoundFile(const std::filesystem::path& file, std::string name);

inline constexpr double MaxSoundFileSeconds = 600;

} // namespace Engine
