// Laying out labels is the canvas's main per-frame cost when texts change
// (counters that climb every frame). Glyphs are cached after the first use,
// so these measure layout and line breaking, not FreeType rendering.
#include <benchmark/benchmark.h>

#include "engine/canvas/TextLayout.h"

namespace {

void LayoutOnce(benchmark::State& state, const char* text, float width) {
    auto font = engine::Font::Load("Font/Normal");
    engine::RichTextResult parsed = engine::RichText::Parse(text, true);
    engine::TextSettings s;
    s.font = font;
    s.fontSize = 32;
    s.rect = {0, 0, width, 400};
    engine::TextLayout::Layout(parsed, s);  // warm the glyph cache
    for (auto _ : state) benchmark::DoNotOptimize(engine::TextLayout::Layout(parsed, s).lines.size());
}

void BM_TextLayoutCounter(benchmark::State& state) {
    LayoutOnce(state, "12,345,678", 300);
}
void BM_TextLayoutConsentLine(benchmark::State& state) {
    LayoutOnce(
        state,
        "Agree the  <color=#ffffff>#u#hPrivacy Policy#h#u </color> & <color=#ffffff>#u#hTerms of Use#h#u "
        "</color>",
        500);
}
void BM_TextLayoutThaiParagraph(benchmark::State& state) {
    LayoutOnce(state, "นโยบายความเป็นส่วนตัวข้อตกลงผู้ใช้นโยบายความเป็นส่วนตัวข้อตกลงผู้ใช้", 300);
}

}  // namespace

BENCHMARK(BM_TextLayoutCounter);
BENCHMARK(BM_TextLayoutConsentLine);
BENCHMARK(BM_TextLayoutThaiParagraph);
