// Tests of resource lookup on a real folder tree: text by path, bytes unchanged, paths confined to the root
// (absolute, "..", symlinks out), and missing files named in the log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/testing/Harness.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

// Makes the missing parent folders and replaces an existing file. Binary mode and the explicit
// size keep line ends and nul bytes as given, and the file is closed on return, so it can be read
// at once.
void WriteBytes(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A temp folder holding a resource root and, beside it, a folder outside the root.
class ResourcesTest : public ::testing::Test {
protected:
  // The outside folder holds a real file, so a path that escapes the root would find something to
  // read; a refusal there cannot be mistaken for a missing file.
  void SetUp() override {
    root = base.path / "root";
    outside = base.path / "outside";
    fs::create_directories(root);
    WriteBytes(root / "Data/WS/lst_0.txt", "WORD\nLIST\n");
    WriteBytes(outside / "secret.txt", "not for the game");
    // The root is shared by the whole program, so the old one is kept before it is replaced and
    // TearDown puts it back.
    previousRoot = Resources::Root();
    Resources::SetRoot(root);
  }
  void TearDown() override { Resources::SetRoot(previousRoot); }

  // As a member it is made before SetUp and removed after TearDown, so the folder exists for as
  // long as the root points into it.
  testing::TempFolder base;
  fs::path root, outside, previousRoot;
};

TEST_F(ResourcesTest, LoadsTextByPathWithoutExtension) {
  EXPECT_EQ(Resources::Root(), root);
  // LoadText adds ".txt" itself. Spaces in folder names and a leading "./" are accepted, as the
  // lines below show.
  EXPECT_EQ(Resources::LoadText("Data/WS/lst_0"), "WORD\nLIST\n");
  WriteBytes(root / "Data/NLP/PACK 1/lst_0.txt", "5 5\n");
  EXPECT_EQ(Resources::LoadText("Data/NLP/PACK 1/lst_0"), "5 5\n");
  EXPECT_EQ(Resources::LoadText("./Data/WS/lst_0"), "WORD\nLIST\n");
}

TEST_F(ResourcesTest, BytesComeBackUnchanged) {
  // The second case gives its length, 12, because a plain literal would end at the nul byte.
  const std::string cases[] = {
      "A B\r\nC D\r\n\r\nE",
      std::string("nul\0inside\r\n", 12),
      "\xEF\xBB\xBFwith a byte order mark\n",
      "",
      "no newline at the end",
  };
  int i = 0;
  for (const std::string& content : cases) {
    std::string name = "Data/bytes_" + std::to_string(i++);
    WriteBytes(root / (name + ".txt"), content);
    // The result is an optional, which equals a string only when it holds one: the empty file must
    // give an empty string, not nullopt.
    EXPECT_EQ(Resources::LoadText(name), content) << name;
  }
}

TEST_F(ResourcesTest, RefusesAbsoluteAndClimbingPaths) {
  // This names an existing file inside the root, yet it must be refused for being absolute.
  const std::string absoluteInside = (root / "Data/WS/lst_0").string();
  const std::string cases[] = {
      "../outside/secret",
      "Data/../../outside/secret",
      "Data/WS/../WS/lst_0",  // would stay inside, but ".." is refused whatever it leads to
      "Data/..",
      "..",
      "/etc/hostname",
      absoluteInside,
      "",
  };
  for (const std::string& path : cases) {
    // The log keeps growing, so the mark is taken again before each call; otherwise LoadText's
    // message would also satisfy the check on Resolve.
    size_t from = Log::Count();
    EXPECT_EQ(Resources::LoadText(path), std::nullopt) << path;
    EXPECT_TRUE(Log::Contains("resource refused: '" + path + "'", from)) << path;

    from = Log::Count();
    EXPECT_EQ(Resources::Resolve(path), std::nullopt) << path;
    EXPECT_TRUE(Log::Contains("resource refused: '" + path + "'", from)) << path;
  }
}

TEST_F(ResourcesTest, RefusesSymlinksThatLeaveTheRoot) {
  fs::create_directory_symlink(outside, root / "Data/linked");
  fs::create_symlink(outside / "secret.txt", root / "Data/escape.txt");
  // A relative link is followed from the folder it lies in: from root/Data, "../.." is the temp
  // folder, so this reaches the same outside file. None of the paths asked for contains "..", so
  // only looking at where the link leads can catch them.
  fs::create_symlink("../../outside/secret.txt", root / "Data/relative.txt");

  const std::string cases[] = {"Data/linked/secret", "Data/escape", "Data/relative"};
  for (const std::string& path : cases) {
    size_t from = Log::Count();
    EXPECT_EQ(Resources::LoadText(path), std::nullopt) << path;
    EXPECT_TRUE(Log::Contains("resource refused: '" + path + "'", from)) << path;
    EXPECT_TRUE(Log::Contains("outside the resource root", from)) << path;
    // Resolve takes the whole file name, so the extension that LoadText adds is written out here.
    EXPECT_EQ(Resources::Resolve(path + ".txt"), std::nullopt) << path;
  }
}

TEST_F(ResourcesTest, FollowsSymlinksThatStayInside) {
  fs::create_symlink(root / "Data/WS/lst_0.txt", root / "Data/alias.txt");
  // The target is relative to the link's own folder, so "WS" means root/Data/WS.
  fs::create_directory_symlink("WS", root / "Data/words");
  EXPECT_EQ(Resources::LoadText("Data/alias"), "WORD\nLIST\n");
  EXPECT_EQ(Resources::LoadText("Data/words/lst_0"), "WORD\nLIST\n");
}

TEST_F(ResourcesTest, MissingFileIsAnErrorNamingTheFullPath) {
  // The last path goes through a regular file as if it were a folder. The system reports that
  // differently from a missing name, but it must still be logged as missing.
  const std::string cases[] = {"Data/WS/lst_999", "Nowhere/at/all", "Data/WS/lst_0.txt/below_a_file"};
  for (const std::string& path : cases) {
    size_t from = Log::Count();
    EXPECT_EQ(Resources::LoadText(path), std::nullopt) << path;
    EXPECT_TRUE(Log::Contains("resource missing: '" + (root / (path + ".txt")).string() + "'", from)) << path;
  }
  size_t from = Log::Count();
  EXPECT_EQ(Resources::Resolve("assets/sprites/none.png"), std::nullopt);
  EXPECT_TRUE(Log::Contains((root / "assets/sprites/none.png").string(), from));
}

TEST_F(ResourcesTest, FolderIsNotText) {
  // The folder's name ends in ".txt", so the path LoadText builds does exist and only its kind is
  // wrong.
  fs::create_directories(root / "Data/folder.txt");
  size_t from = Log::Count();
  EXPECT_EQ(Resources::LoadText("Data/folder"), std::nullopt);
  EXPECT_TRUE(Log::Contains("not a regular file", from));
}

TEST_F(ResourcesTest, ResolveGivesTheFileUnderTheRoot) {
  WriteBytes(root / "assets/sprites/cell.png", "png");
  std::optional<fs::path> found = Resources::Resolve("assets/sprites/cell.png");
  ASSERT_TRUE(found.has_value());
  // Resolve gives the path with links followed. The temp folder may itself be reached through a
  // link, so the expected path is made canonical too.
  EXPECT_EQ(*found, fs::canonical(root / "assets/sprites/cell.png"));
  EXPECT_TRUE(fs::is_regular_file(*found));
}

TEST_F(ResourcesTest, RootGivenRelativeWorks) {
  fs::path previous = fs::current_path();
  // "root" names the resource root only from base.path, so the load is made before the working
  // folder, which the whole process shares, is put back.
  fs::current_path(base.path);
  Resources::SetRoot("root");
  std::optional<std::string> text = Resources::LoadText("Data/WS/lst_0");
  fs::current_path(previous);
  EXPECT_EQ(text, "WORD\nLIST\n");
}

TEST_F(ResourcesTest, AFileOverItsBoundIsRefusedBeforeItIsRead) {
  // One byte over the bound of 1000 is refused, with both sizes in the log, while the same file
  // with a bound of 1001 is read: the bound itself is still allowed.
  WriteBytes(root / "Data/big.txt", std::string(1001, 'x'));
  size_t mark = Log::Count();
  EXPECT_FALSE(Resources::LoadText("Data/big", 1000).has_value());
  EXPECT_TRUE(Log::Contains("holds 1001 bytes, more than the 1000 it may", mark));
  EXPECT_EQ(Resources::LoadText("Data/big", 1001), std::string(1001, 'x'));
}

TEST(Excerpt, ShortPrintableAndCut) {
  EXPECT_EQ(Excerpt("plain text"), "plain text");
  // The length 5 keeps the nul in the input. Each unprintable byte becomes \x and two lowercase
  // hex digits, so 5 bytes turn into 14 characters.
  EXPECT_EQ(Excerpt(std::string("a\0b\n\xff", 5)), "a\\x00b\\x0a\\xff");
  // The limit counts the text kept, and the dots come on top: 100 characters cut at 10 give 13.
  EXPECT_EQ(Excerpt(std::string(100, 'z'), 10), std::string(10, 'z') + "...");
  EXPECT_EQ(Excerpt(""), "");
}

}  // namespace
}  // namespace eng
