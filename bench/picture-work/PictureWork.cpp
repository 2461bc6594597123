// How long a hostile picture holds a worker: a 2048 x 2048 progressive JPEG of under 5 MB whose
// 470,000 scans are empty, each of which makes the decoder walk the whole frame once. Prints how
// long a decode takes with the game's limits, with the scan limit lifted (the decode budget then
// ends it) and with the decode cancelled one second in, as quitting does.
//   picture-work [FILE]   (with FILE: also writes the hostile picture there, to point the game at)
#include <chrono>
#include <climits>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "platform/services/pictures/PictureDecode.h"

namespace {

using Clock = std::chrono::steady_clock;

void Segment(std::string& out, unsigned char marker, const std::string& body) {
    out += '\xff';
    out += static_cast<char>(marker);
    const size_t length = body.size() + 2;
    out += static_cast<char>(length >> 8);
    out += static_cast<char>(length & 0xff);
    out += body;
}

std::string HostileJpeg(int emptyScans) {
    std::string out = "\xff\xd8";
    Segment(out, 0xDB, std::string(1, '\0') + std::string(64, '\x01'));          // quantisation table 0
    Segment(out, 0xC2, std::string("\x08\x08\x00\x08\x00\x01\x01\x11\x00", 9));  // progressive, 2048 x 2048, gray
    // One code of one bit in each table: DC difference category 0, and end of band.
    Segment(out, 0xC4, std::string("\x00\x01", 2) + std::string(15, '\0') + std::string(1, '\0'));
    Segment(out, 0xC4, std::string("\x10\x01", 2) + std::string(15, '\0') + std::string(1, '\0'));
    Segment(out, 0xDA, std::string("\x01\x01\x00\x00\x00\x00", 6));  // the DC scan: every block 0
    out += std::string(2048 / 8 * 2048 / 8 / 8, '\0');
    for (int i = 0; i < emptyScans; ++i) Segment(out, 0xDA, std::string("\x01\x01\x00\x01\x3f\x00", 6));
    return out + "\xff\xd9";
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Times the decode itself (arguments of one call are evaluated in no set order).
void Time(const char* what, const std::string& bytes, const wl::PictureLimits& limits) {
    const auto start = Clock::now();
    const wl::DecodedPicture picture = wl::DecodePicture(bytes, "hostile", limits);
    const double took = Seconds(Clock::now() - start);
    std::printf("| %-44s | %7.2f s | %s |\n", what, took,
                picture.sprite ? "decoded" : picture.error.substr(0, 60).c_str());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string hostile = HostileJpeg(470'000);
    if (argc > 1) std::ofstream(argv[1], std::ios::binary) << hostile;
    std::printf("hostile picture: %zu bytes, %d scans\n\n| decode | time | outcome |\n|---|---|---|\n", hostile.size(),
                wl::CountJpegScans(hostile).value_or(-1));
    wl::PictureLimits game;
    Time("the game's limits", hostile, game);
    wl::PictureLimits noScanLimit = game;
    noScanLimit.maxJpegScans = INT_MAX;
    Time("1,000 scans, no scan limit (cost per scan)", HostileJpeg(1000), noScanLimit);
    Time("no scan limit: the 3 s budget ends it", hostile, noScanLimit);
    wl::PictureLimits unbounded = noScanLimit;
    unbounded.decodeBudget = std::chrono::hours(1);
    std::thread quit([] {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        wl::CancelPictureDecodes();
    });
    Time("no scan limit, no budget, quit after 1 s", hostile, unbounded);
    quit.join();
}
