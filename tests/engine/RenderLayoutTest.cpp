#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/render/IconAtlas.h"
#include "engine/render/Materials.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/ParticlePool.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/RichText.h"

namespace engine {
namespace {

FontMetrics MonoFont() {
  FontMetrics m;
  m.bakeSize = 48;
  m.ascent = 38;
  m.lineHeight = 56;
  m.advance.fill(24);  // half the bake size: every character is 0.5 em wide
  return m;
}

struct Laid {
  RichText text;
  TextLayout layout;
  void Run(std::string_view source, TextBox box) {
    text.Parse(source, box.fontSize);
    layout.Layout(text, MonoFont(), box);
  }
};

TEST(RenderLayoutTest, SizeTagSpriteAndBreakGiveTwoLinesWithASquareIcon) {
  Laid l;
  TextBox box;
  box.width = 400;
  box.height = 200;
  box.fontSize = 20;
  l.Run("<size=150%>x<sprite=2>\n12", box);
  ASSERT_EQ(l.layout.Lines(), 2);
  ASSERT_EQ(l.layout.Items().size(), 4u);
  const LaidItem& x = l.layout.Items()[0];
  const LaidItem& icon = l.layout.Items()[1];
  EXPECT_EQ(x.character, 'x');
  EXPECT_FLOAT_EQ(x.size, 30);
  ASSERT_EQ(icon.kind, LaidItem::Kind::Sprite);
  EXPECT_EQ(icon.sprite, 2);
  EXPECT_NEAR(icon.x1 - icon.x0, icon.y1 - icon.y0, 1e-4);
  EXPECT_NEAR(icon.x1 - icon.x0, 27, 1e-4);  // 0.9 of the size in effect
  EXPECT_GE(icon.x0, x.x + 15 - 1e-4);         // after the 0.5 em wide x
  const LaidItem& one = l.layout.Items()[2];
  EXPECT_EQ(one.line, 1);
  EXPECT_LT(one.baseline, x.baseline - 20);
  EXPECT_FLOAT_EQ(l.layout.Items()[3].x - one.x, 15);  // an unclosed size tag carries past the break
}

TEST(RenderLayoutTest, SpritesByNameAndUnknownOnes) {
  Laid l;
  TextBox box{300, 100, 20};
  l.Run("<sprite name=\"Bitcoin\">5<sprite name=\"Nope\">", box);
  ASSERT_EQ(l.layout.Items().size(), 2u);
  EXPECT_EQ(l.layout.Items()[0].sprite, IconAtlas::kCrypto);
  EXPECT_EQ(l.layout.Items()[1].character, '5');
  EXPECT_EQ(IconAtlas::IndexOfName("Icons/Population"), IconAtlas::kPopulation);
  EXPECT_EQ(IconAtlas::IndexOfName("WorldButton_Active"), -1);
}

TEST(RenderLayoutTest, WrapAlignmentAndAutoSize) {
  Laid l;
  // Each word is 50 wide at size 20; the box holds one word a line.
  TextBox box{70, 200, 20};
  box.wrap = true;
  box.alignment = 2;  // top right
  l.Run("aaaaa bbbbb", box);
  ASSERT_EQ(l.layout.Lines(), 2);
  EXPECT_EQ(l.layout.Items()[5].character, 'b');
  EXPECT_FLOAT_EQ(l.layout.Items()[5].x, 20);  // right aligned: 70 - 50
  EXPECT_FLOAT_EQ(l.layout.Items()[0].baseline, l.layout.Items()[4].baseline);

  TextBox fit{50, 30, 20};
  fit.autoSize = true;
  fit.minSize = 5;
  fit.maxSize = 40;
  l.Run("aaaaaaaaaa", fit);  // 100 wide at 20
  EXPECT_LE(l.layout.Scale() * 20 * 10 * 0.5f, 50 + 1e-3);
  EXPECT_GE(l.layout.Scale() * 20, 5);
}

TEST(RenderLayoutTest, PrimitivesAreClosedWithOutwardUnitNormals) {
  struct Case {
    Primitive primitive;
    size_t triangles;
  };
  const int f = MeshLibrary::kCylinderFacets;
  const Case cases[] = {{Primitive::Box, 12},
                        {Primitive::Prism, 8},
                        {Primitive::Cylinder, static_cast<size_t>(2 * f + 2 * (f - 2))},
                        {Primitive::Column, static_cast<size_t>(2 * f + 2 * (f - 2))}};
  std::vector<MeshVertex> v;
  std::vector<uint16_t> idx;
  for (const Case& c : cases) {
    MeshLibrary::BuildPrimitive(c.primitive, v, idx);
    ASSERT_EQ(idx.size(), c.triangles * 3) << static_cast<int>(c.primitive);
    for (size_t t = 0; t < idx.size(); t += 3) {
      const MeshVertex& a = v[idx[t]];
      Vector3 n{a.normal[0], a.normal[1], a.normal[2]};
      EXPECT_NEAR(n.Length(), 1, 1e-4);
      // The face's centre lies on the side its normal points to (shapes are convex, centred).
      Vector3 centre;
      for (int k = 0; k < 3; ++k) {
        const MeshVertex& p = v[idx[t + static_cast<size_t>(k)]];
        centre = centre + Vector3{p.position[0], p.position[1], p.position[2]} * (1.0f / 3);
      }
      EXPECT_GT(centre.x * n.x + centre.y * n.y + centre.z * n.z, 0.05f) << static_cast<int>(c.primitive);
      for (int k = 0; k < 3; ++k)
        for (float p : v[idx[t + static_cast<size_t>(k)]].position) EXPECT_LE(std::fabs(p), 0.5f + 1e-5f);
    }
  }
}

TEST(RenderLayoutTest, MeshNamesMapToCompoundsAndUnknownNamesToABox) {
  EXPECT_EQ(MeshLibrary::ShapeFor("SomethingNew").parts.size(), 1u);
  EXPECT_EQ(MeshLibrary::ShapeFor("SomethingNew").parts[0].primitive, Primitive::Box);
  EXPECT_GE(MeshLibrary::ShapeFor("PressMachine").parts.size(), 3u);
  EXPECT_EQ(MeshLibrary::ShapeFor("MoneyRoll").parts[0].primitive, Primitive::Cylinder);
  EXPECT_GE(MeshLibrary::ShapeFor("Pallet").parts.size(), 6u);  // runners and slats
  for (const char* name : {"Town_Modern_House", "Town_Rome_Bank", "Town_Neon_Tower", "Town_Future_Park",
                           "Town_Rome_Vehicle0", "Town_Neon_Character1", "Town_Scaffolding"}) {
    const MeshShape s = MeshLibrary::ShapeFor(name);
    EXPECT_GE(s.parts.size(), 2u) << name;
    float bottom = 1e9f;
    for (const MeshPart& p : s.parts) bottom = std::min(bottom, p.offset.y - p.size.y * 0.5f);
    EXPECT_NEAR(bottom, 0, 1e-4) << name;  // stands on its origin
  }
}

float Distance(Color a, Color b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b); }

TEST(RenderLayoutTest, EachCurrencyLooksDifferentAndTransparentMaterialsBlend) {
  const char* sheets[] = {"Money_Tier0", "Crypto_Tier0", "ThirdCurrency_Tier0", "FourthCurrency_Tier0"};
  const char* machines[] = {"PrintMachine_Money_Opaque", "PrintMachine_Crypto_Opaque", "PrintMachine_ThirdCurrency_Opaque",
                            "PrintMachine_FourthCurrency_Opaque"};
  for (const auto* names : {sheets, machines})
    for (int i = 0; i < 4; ++i)
      for (int j = i + 1; j < 4; ++j)
        EXPECT_GT(Distance(Materials::LookFor(names[i]).slots[0], Materials::LookFor(names[j]).slots[0]), 0.4f)
            << names[i] << " " << names[j];
  EXPECT_TRUE(Materials::LookFor("PrintMachine_Crypto_Transparent").translucent);
  EXPECT_FALSE(Materials::LookFor("PrintMachine_Crypto_Opaque").translucent);
  EXPECT_TRUE(Materials::LookFor("Band").stripes);
  // The sheet's ink reads on the sheet.
  EXPECT_GT(Distance(Materials::LookFor("Money_Tier0_Text").slots[0], Materials::LookFor("Money_Tier0").slots[0]), 0.5f);
  // Every sheet stands out on the band it rides: Money prints its body in the tier material,
  // the other currencies in the tier's _Additional material.
  for (const char* body : {"Money_Tier0", "Crypto_Tier0_Additional", "ThirdCurrency_Tier3_Additional",
                           "FourthCurrency_Tier0_Additional"})
    EXPECT_GT(Distance(Materials::LookFor(body).slots[0], Materials::LookFor("Band").slots[0]), 0.5f) << body;
  // Unknown names keep their colour from run to run.
  EXPECT_EQ(Distance(Materials::LookFor("Whatever").slots[0], Materials::LookFor("Whatever").slots[0]), 0);
}

// An amount printed on a sheet lying on the band, seen by a camera that looks across the lanes
// toward -x and down: it reads along the band (+z) with its top away from the camera; a sheet
// seen edge-on shows no text.
TEST(RenderLayoutTest, TextOnASurfaceReadsFromTheCamerasSide) {
  const Vector3 cameraRight{0, 0, 1}, cameraForward{-0.643f, -0.766f, 0};
  Vector3 right, up;
  ASSERT_TRUE(TextAxesOnSurface({0, 1, 0}, cameraRight, cameraForward, right, up));
  EXPECT_NEAR(right.z, 1, 1e-5f);
  EXPECT_NEAR(up.x, -1, 1e-5f);
  EXPECT_NEAR(up.y, 0, 1e-5f);
  EXPECT_FALSE(TextAxesOnSurface({0, 0, 1}, cameraRight, cameraForward, right, up));
}

TEST(RenderLayoutTest, ParticlePoolIsBoundedAndEmpties) {
  ParticlePool pool;
  EXPECT_FALSE(pool.Spawn({}, ParticlePool::kCapacity + 10, Color::White()));
  EXPECT_EQ(pool.Alive(), ParticlePool::kCapacity);
  for (int i = 0; i < 100; ++i) pool.Update(0.02f);
  EXPECT_EQ(pool.Alive(), 0);
  EXPECT_TRUE(pool.Spawn({1, 2, 3}, 3, Color::White()));
  EXPECT_EQ(pool.Alive(), 3);
}

// Every icon lands in its own cell of the painted atlas, rows included, and shows something: a
// painter that draws nothing or a cell written over by its neighbour would leave a blank.
TEST(RenderLayoutTest, EveryIconPaintsItsOwnCell) {
  constexpr int kStride = IconAtlas::kPerRow * IconAtlas::kCell;
  std::vector<uint8_t> rgba(static_cast<size_t>(kStride) * IconAtlas::kCell * IconAtlas::kRows * 4, 0);
  IconAtlas::Paint(rgba.data(), kStride, 0, 0);
  std::vector<int> opaque;
  for (int icon = 0; icon < IconAtlas::kCount; ++icon) {
    int count = 0;
    const int x0 = (icon % IconAtlas::kPerRow) * IconAtlas::kCell, y0 = (icon / IconAtlas::kPerRow) * IconAtlas::kCell;
    for (int y = y0; y < y0 + IconAtlas::kCell; ++y)
      for (int x = x0; x < x0 + IconAtlas::kCell; ++x) count += rgba[(static_cast<size_t>(y) * kStride + x) * 4 + 3] > 200;
    EXPECT_GT(count, IconAtlas::kCell * IconAtlas::kCell / 10) << "icon " << icon << " is nearly blank";
    EXPECT_LT(count, IconAtlas::kCell * IconAtlas::kCell) << "icon " << icon << " fills its whole cell";
  }
  EXPECT_EQ(IconAtlas::IndexOfName("Icons/Bricks"), IconAtlas::kBricks);
}

// The renderer paints each icon on its own when it is first drawn: alone in a cell-sized buffer,
// every icon comes out as it does in the whole atlas.
TEST(RenderLayoutTest, AnIconPaintedAloneMatchesItsCellInTheAtlas) {
  constexpr int kStride = IconAtlas::kPerRow * IconAtlas::kCell;
  std::vector<uint8_t> atlas(static_cast<size_t>(kStride) * IconAtlas::kCell * IconAtlas::kRows * 4, 0);
  IconAtlas::Paint(atlas.data(), kStride, 0, 0);
  std::vector<uint8_t> cell(static_cast<size_t>(IconAtlas::kCell) * IconAtlas::kCell * 4);
  for (int icon = 0; icon < IconAtlas::kCount; ++icon) {
    std::fill(cell.begin(), cell.end(), uint8_t{0});
    IconAtlas::PaintIcon(icon, cell.data(), IconAtlas::kCell, 0, 0);
    const int x0 = (icon % IconAtlas::kPerRow) * IconAtlas::kCell, y0 = (icon / IconAtlas::kPerRow) * IconAtlas::kCell;
    int differing = 0;
    for (int y = 0; y < IconAtlas::kCell; ++y)
      differing += std::memcmp(&cell[static_cast<size_t>(y) * IconAtlas::kCell * 4],
                               &atlas[(static_cast<size_t>(y0 + y) * kStride + x0) * 4], IconAtlas::kCell * 4) != 0;
    EXPECT_EQ(differing, 0) << "icon " << icon << ": " << differing << " rows differ from the atlas";
  }
}

}  // namespace
}  // namespace engine
