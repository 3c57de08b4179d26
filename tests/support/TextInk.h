// What the text checks of both renderers call ink and black, said once.
#pragma once

namespace vellory::test {

// A pixel darker than this is ink: black text covers at least about 40 % of it. A smoothed full
// stop of 11 pixels is a grey dot; one paler than this is lost beside the letters.
constexpr int kInk = 160;
// The darkest pixel of black text is at most this.
constexpr int kBlack = 64;

}  // namespace vellory::test
