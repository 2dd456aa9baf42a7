// Building and drawing a screen of UI: 500 images (a tenth of them filled, some tinted
// half-transparent) and 200 short texts in Latin and Chinese, on two canvases.
#include "bench/BenchWindow.h"
#include "engine/object/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBatcher.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {
// Both benchmarks share one stage through stage(). ready turns true once the whole screen stands;
// while it is false they skip.
struct Stage {
    eng::App* app = nullptr;  // bench_support's window
    std::vector<eng::ui::Text*> texts;
    bool ready = false;

    Stage() {
        app = bench_support::openHiddenWindow();
        if (!app) return;
        // Both canvases lay their 250 images on the same positions, so the two sets overlap image
        // for image.
        for (int c = 0; c < 2; ++c) {
            eng::Object* root = eng::Object::create("Canvas");
            root->addComponent<eng::ui::Canvas>()->sortingOrder = c;
            for (int i = 0; i < 250; ++i) {
                eng::Object* o = eng::Object::create("Image", root);
                auto* rt = o->addComponent<eng::ui::RectTransform>();
                // 25 columns 70 apart and 10 rows 90 apart: i = 0 lands at (-850, -450), and i =
                // 249, column 24 of row 9, at (830, 360). At 60 x 40 the images of one canvas do
                // not overlap.
                rt->anchoredPosition = {static_cast<float>((i % 25) * 70 - 850), static_cast<float>((i / 25) * 90 - 450)};
                rt->sizeDelta = {60, 40};
                auto* img = o->addComponent<eng::ui::Image>();
                img->color = {0.2f + 0.003f * static_cast<float>(i), 0.5f, 0.8f, (i % 3) ? 1.f : 0.5f};
                if (i % 10 == 0) {
                    img->type = eng::ui::Image::Type::Filled;
                    img->setFillAmount(0.6f);
                }
                // Every fifth image carries a text: 50 a canvas, 100 in all.
                if (i % 5 == 0) {
                    eng::Object* t = eng::Object::create("Text", o);
                    auto* trt = t->addComponent<eng::ui::RectTransform>();
                    trt->sizeDelta = {200, 40};
                    auto* text = t->addComponent<eng::ui::Text>();
                    text->setFontSize(24);
                    // i is a multiple of 5 here, so its parity alternates: 0 and 10 take the
                    // Chinese text, 5 and 15 the Latin one.
                    text->setText(i % 2 ? "Damage 1234" : "获得 金币 +25");
                    texts.push_back(text);
                }
            }
        }
        ready = true;
    }
};

// Built at the first call, outside the timed loops, and kept until the process ends; a window that
// failed to open is not tried again.
Stage& stage() {
    static Stage s;
    return s;
}

// The whole frame: the UI over an empty scene, waited for on the GPU.
void BM_UiScreenFrame(benchmark::State& state) {
    Stage& s = stage();
    if (!s.ready) {
        state.SkipWithError("no GL context");
        return;
    }
    bench_support::runFrames(state);
    // Read after the loop, so both counters describe the last frame.
    state.counters["uiDraws"] = eng::ui::UiSystem::renderer()->lastDrawCalls();
    state.counters["quads"] = static_cast<double>(eng::ui::UiSystem::renderer()->batcher().geometry().quadCount());
}
BENCHMARK(BM_UiScreenFrame)->Unit(benchmark::kMillisecond);

// Layout and batching alone (CPU), with every text changing each frame.
void BM_UiScreenBatchChangingTexts(benchmark::State& state) {
    Stage& s = stage();
    if (!s.ready) {
        state.SkipWithError("no GL context");
        return;
    }
    eng::ui::UiBatcher batcher;
    int n = 0;
    for (auto _ : state) {
        ++n;
        // n grows by one an iteration, so each label moves on by 7 and never repeats its last
        // string: text 0 shows 7, then 14. The shared stage keeps the last numbers for whatever
        // runs next.
        for (size_t i = 0; i < s.texts.size(); ++i) s.texts[i]->setText(std::to_string(n * 7 + static_cast<int>(i)));
        batcher.build();
        benchmark::DoNotOptimize(batcher.geometry().vertices.data());
    }
    state.counters["quads"] = static_cast<double>(batcher.geometry().quadCount());
}
BENCHMARK(BM_UiScreenBatchChangingTexts)->Unit(benchmark::kMillisecond);
} // namespace
