// zentrel-sound: writes Zentrel's default start-up sound, the Quorvex chime, as a WAV file.
//   zentrel-sound OUTPUT.wav        (the committed copy is resources/sound/Quorvex.wav)
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "resources/sound/chime.h"
#include "resources/sound/wav_file.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zentrel-sound OUTPUT.wav\n");
        return 2;
    }
    const std::vector<std::int16_t> samples = sound::ChimeSamples();
    std::string error;
    if (!sound::WriteWavFile(argv[1], samples, sound::kChimeSampleRate, error)) {
        std::fprintf(stderr, "zentrel-sound: %s\n", error.c_str());
        return 1;
    }
    std::printf("zentrel-sound: %zu samples (%u ms) written to %s\n", samples.size(),
                static_cast<unsigned>(samples.size() * 1000 / sound::kChimeSampleRate), argv[1]);
    return 0;
}
