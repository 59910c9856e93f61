#pragma once
// A small scene with one of every kind of figure the renderer draws, each clip in a colour of
// its own, so a test can tell from a pixel which clip was drawn there.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/artwork_loader.h"
#include "platform/display/stage.h"

namespace render_test {

inline const char* kSceneArtwork = R"(
stage 800 480 fps 30 root Main
symbol Red
  rect * 0 0 100 60 fill #D02020
end
symbol Blue
  ellipse * 0 0 120 80 fill #2040D0
end
symbol Star
  poly * 0 -50 12 -15 48 -15 19 6 30 40 0 18 -30 40 -19 6 -48 -15 -12 -15 fill #20A040
end
symbol Ring
  poly * 0 0 100 0 100 100 0 100 stroke #E0A000 width 10
end
symbol Strip
  rect * 0 0 400 50 fill #8040C0
end
symbol Window
  rect * 0 0 150 50 fill #000000
end
symbol Pill
  round * 0 0 140 50 r 20 fill #00A0A0
end
symbol Label
  text * 0 0 220 40 size 24 color #101010 "Twelve Rooms"
end
symbol Spot
  rect * 0 0 60 60 fill #00000000
end
symbol Main
  rect * 0 0 800 480 fill #F0EEE8
  place * Red as red at 40 40
  place * Red as turned at 250 60 rot 30 scale 1.5
  place * Blue as blue at 500 40
  place * Star as star at 120 300
  place * Ring as ring at 300 250
  place * Strip as strip at 450 300 mask win
  place * Window as win at 500 300 maskonly
  place * Pill as pill at 620 150 alpha 1
  place * Label as label at 550 400
  place * Spot as spot at 680 20
  field * score 20 420 200 40 size 20 color #000000 "Score 0"
end
)";

// The colour each clip is filled with, and the clips that own it.
inline const std::map<uint32_t, std::vector<std::string>>& sceneColours() {
  static const std::map<uint32_t, std::vector<std::string>> colours = {
      {0xF0EEE8, {"main"}}, {0xD02020, {"red", "turned"}}, {0x2040D0, {"blue"}}, {0x20A040, {"star"}},
      {0xE0A000, {"ring"}}, {0x8040C0, {"strip"}},         {0x00A0A0, {"pill"}},
  };
  return colours;
}

// A stage showing the main clip of a small artwork text: the render tests' own pages.
struct ArtworkStage {
  std::unique_ptr<platform::Library> library;
  std::unique_ptr<platform::Stage> stage;
  platform::ClipPtr main;

  ArtworkStage(const char* artwork, const char* name) {
    platform::LoadResult r = platform::loadArtworkText(artwork, name);
    if (!r.ok()) throw std::runtime_error(r.errors.empty() ? "artwork did not load" : r.errors.front());
    library = std::make_unique<platform::Library>(std::move(*r.library));
    stage = std::make_unique<platform::Stage>(*library);
    main = stage->showMain();
  }
};

struct Scene : ArtworkStage {
  Scene() : ArtworkStage(kSceneArtwork, "render_scene.art") { main->setName("main"); }
};

}  // namespace render_test
