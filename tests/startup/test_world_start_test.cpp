// A test world starts the way the game starts: it holds its data folder
// against a second game, logs there, clears what interrupted saves left and
// plays through a silent sound device.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/audio.hpp"
#include "engine/data_lock.hpp"
#include "engine/files.hpp"
#include "engine/platform.hpp"
#include "support/TestWorld.hpp"

namespace {
namespace fs = std::filesystem;

TEST(TestWorldStart, HoldsItsDataFolderAsTheGameDoes) {
  TestWorld::Setup setup;
  setup.dataFiles = {{"device_id.tmp", "torn"}, {"notes.tmp", "not the game's"}};
  TestWorld world(setup);
  const std::string dir = world.dataDir().string();

  std::string why;
  DataLock::Refusal refusal = DataLock::Refusal::None;
  EXPECT_EQ(DataLock::Acquire(dir, &why, &refusal), nullptr);
  EXPECT_EQ(refusal, DataLock::Refusal::Held) << why;

  EXPECT_NE(Files::ReadAll(dir + "/tintloop.log").value_or("").find("Tintloop starting"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir + "/device_id.tmp"));
  EXPECT_TRUE(fs::exists(dir + "/notes.tmp"));
  ASSERT_NE(Audio::Device(), nullptr);
  EXPECT_FALSE(Audio::Device()->Available());
}
}  // namespace
