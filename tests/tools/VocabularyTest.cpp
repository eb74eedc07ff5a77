// The reviewed vocabulary: the committed kept and rejected lists against each other and the first filters, the
// candidate rule on a small SCOWL and WordNet of our own, the reader of review results, and `levelgen fi vocabulary`
// merging results into a temp source tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "engine/testing/Harness.h"
#include "tests/common/CommandKit.h"
#include "modes/letterfill/tools/CrosswordFiller.h"
#include "tools/leveltool/Words.h"

namespace fs = std::filesystem;

namespace {

// Tests the vocabulary code at two levels: by calling the `words` functions directly, and by
// running levelgen and examining its exit status, output and written files. One small set of
// made-up sources feeds both the candidate test and the command test, so changing a word there can
// shift expectations in both. The command test is a single sequence in which each run starts from
// the lists the previous run left, so its steps cannot be reordered. The tests on shipped data
// read the tree at PUZZLES_SOURCE_DIR, and the last of them is skipped where its word sources are
// not installed.
void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << text;
}

// A file that cannot be opened reads as an empty string. A check that some text is absent
// therefore needs a companion check that other text is present, or a missing file would pass it.
std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Vocabulary, ShippedListsAreDisjointAndKeepNoBlockedOrOddWord) {
  const fs::path root = PUZZLES_SOURCE_DIR;
  const auto& kept = words::ReviewedWords(root);
  const auto& rejected = words::RejectedWords(root);
  const words::BlockList& blocked = words::BlockList::Shipped(root);
  const auto& odd = words::ShippedOddWords(root);
  EXPECT_GT(kept.size(), 10000u);
  // Compares addresses, not contents: a second call with the same root must return the very same
  // set object.
  EXPECT_EQ(&kept, &words::ReviewedWords(root)) << "read once";
  for (const std::string& w : kept) {
    EXPECT_FALSE(rejected.count(w)) << w << " is kept and rejected";
    EXPECT_FALSE(blocked.Blocks(w)) << w << " is kept but blocked by " << blocked.BlockedBy(w);
    EXPECT_FALSE(odd.count(w)) << w << " is kept but odd";
    // The explicit range admits only unaccented lower-case letters, so a capital, hyphen,
    // apostrophe or any byte of a UTF-8 accented letter fails.
    EXPECT_TRUE(w.size() >= 3 && std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; })) << w;
  }
  for (const auto& [w, why] : rejected) EXPECT_FALSE(why.empty()) << w << " is rejected without a reason";
  // Words no family game ships, and forms no one writes, whatever list takes them out.
  for (const char* w : {"necrophilia", "sadist", "pregnant", "skull", "keg", "arson", "smote", "lunatic", "cur",
                        "racism", "lice", "papyri", "thesauri", "octal", "sorer", "slovenlier", "kill", "vodka",
                        "sadists", "asexual", "nymph", "placenta", "fetuses", "sultry", "diarrhea", "hernia", "eczema",
                        "embryo", "skeleton", "epitaph", "kegs", "lush", "cask", "hostage", "ransom", "smite", "wrath",
                        "maniac", "insane", "psychosis", "xenophobia", "apartheid", "fascism", "voodoo", "scab",
                        "entrails", "vermin", "termini", "esophagi", "laths", "daemon", "specifier", "lambda", "alga",
                        "peon", "emirs", "ohms", "eon", "roe", "lye", "fen", "nit", "gob", "cad", "iotas", "diphthong",
                        "parsec", "karat", "edger", "earthlier", "ricketiest", "supplest"})
    EXPECT_FALSE(kept.count(w)) << w;
  for (const char* file : {"reviewed-words.txt", "rejected-words.txt"}) {
    std::string text = Read(root / "tools" / "leveltool" / file);
    // With a start position of 0, rfind can match only at the very beginning, which makes this a
    // prefix test.
    EXPECT_EQ(text.rfind("# ", 0), 0u) << file << " opens with its rule";
    EXPECT_NE(text.find("read word by word, in batches, by readers each holding the rule"), std::string::npos) << file;
    EXPECT_EQ(text.find("PROVISIONAL"), std::string::npos) << file << " is the readers' verdict";
  }
  // An empty rejected list would satisfy the loops above, so a root without the list files has to
  // throw rather than yield nothing. The shipped root is already loaded here, so this also shows
  // that another root is not answered from that earlier load.
  EXPECT_THROW(words::ReviewedWords(eng::testing::Harness::MakeTempDir("noroot")), std::runtime_error);
  EXPECT_THROW(words::RejectedWords(eng::testing::Harness::MakeTempDir("noroot")), std::runtime_error);
}

// A SCOWL and a WordNet of a few words, enough for every clause of the candidate rule.
struct SmallSources {
  fs::path dir = eng::testing::Harness::MakeTempDir("vocabulary_sources");
  words::CandidateSources sources;

  SmallSources() {
    Write(dir / "scowl/english-words.10", "cat\nat\nbeautifully\n");
    Write(dir / "scowl/american-words.20", "color\nmagnificently\n");
    // Size 35 is where a word needs further support. "cat" and "color", from the size 10 and 20
    // lists, have no WordNet entry in this fixture and still qualify, while "acorn" and "zebu"
    // have one and fail on their counts.
    Write(dir / "scowl/english-words.35",
          "crunchy\ngun\nguns\noranges\naced\nchairmen\nmice\nacorn\nfjord\nfjords\nhes\ncabbed\nlargest\nzebu\nunheard\n"
          "Paris\nnaive's\n");
    Write(dir / "scowl/english-words.50", "aardwolf\n");  // above size 35: never a candidate
    // Lemmas by part of speech; cntlist.rev's tagged uses; the exception lists.
    Write(dir / "wordnet/index.noun",
          "  1 header line\norange n 1 0 1 1 00000001\norang n 1 0 1 0 00000002\nace n 1 0 1 1 00000003\n"
          "ac n 1 0 1 0 00000004\nchairman n 1 0 1 1 00000005\nmouse n 1 0 1 1 00000006\nacorn n 1 0 1 1 00000007\n"
          "fjord n 1 0 1 1 00000008\ncab n 1 0 1 1 00000009\nzebu n 1 0 1 0 00000010\n");
    // "cab" is indexed as noun and verb, but its only count in cntlist.rev is for a verb sense
    // (the 2 after the percent sign), so "cabbed" depends on the verb's 2 uses.
    Write(dir / "wordnet/index.verb", "cab v 1 0 1 1 00000011\n");
    Write(dir / "wordnet/index.adj", "large a 1 0 1 1 00000012\nunheard a 1 0 1 0 00000013\n");
    Write(dir / "wordnet/index.adv", "");
    // The last number on a line is the tag count, and counts are summed over a lemma's senses:
    // "fjord" has 1 + 1 = 2 and passes, "acorn" has 1 and fails. "orang" and "ac" are indexed but
    // have no line here, so "oranges" and "aced" pass only if the rule looks beyond the shorter
    // stem to "orange" and "ace".
    Write(dir / "wordnet/cntlist.rev",
          "orange%1:13:00:: 1 3\nace%1:23:00:: 1 2\nchairman%1:18:01:: 1 8\nmouse%1:05:00:: 1 5\n"
          "acorn%1:20:00:: 1 1\nfjord%1:17:00:: 1 1\nfjord%1:17:01:: 2 1\ncab%2:38:00:: 1 2\nlarge%3:00:00:: 1 40\n"
          "zebu%1:05:00:: 1 1\n");
    // The inflected form comes first, then its lemma: "mice" takes the 5 uses of "mouse", which no
    // regular ending would lead to.
    Write(dir / "wordnet/noun.exc", "mice mouse\n");
    Write(dir / "wordnet/verb.exc", "");
    Write(dir / "wordnet/adj.exc", "");
    Write(dir / "wordnet/adv.exc", "");
    sources.scowlDir = dir / "scowl";
    sources.wordnetDir = dir / "wordnet";
    // The theme list is the only way in for "aardwolf", since SCOWL has it at size 50 and this
    // WordNet does not have it at all.
    sources.themeWords = {"aardwolf"};
  }
};

TEST(Vocabulary, CandidatesFollowTheRuleClauseByClause) {
  SmallSources s;
  words::BlockList blocked = words::BlockList::FromWords({"gun"});
  std::set<std::string, std::less<>> odd{"hes"};
  std::vector<std::string> candidates = words::DeriveCandidates(blocked, odd, s.sources);
  struct Case {
    const char* word;
    bool candidate;
    const char* why;
  };
  const Case cases[] = {
      {"cat", true, "SCOWL size 10"},
      {"color", true, "SCOWL size 20, american list"},
      {"beautifully", true, "size 10, eleven letters"},
      {"magnificently", false, "thirteen letters"},
      {"at", false, "two letters"},
      {"gun", false, "blocked"},
      {"guns", false, "an inflection of a blocked word"},
      {"hes", false, "odd"},
      {"oranges", true, "a regular plural of a lemma with 3 uses, though \"orang\" is a lemma too"},
      {"aced", true, "the -ed of \"ace\", 2 uses"},
      {"chairmen", true, "the -men plural of \"chairman\""},
      {"mice", true, "an exception form of \"mouse\""},
      {"acorn", false, "a lemma of 1 tagged use"},
      {"fjord", true, "a lemma of 2 tagged uses over two senses"},
      {"fjords", true, "the plural of that lemma"},
      {"cabbed", true, "a doubled consonant before -ed, \"cab\" 2 uses as a verb"},
      {"largest", true, "the -est of \"large\""},
      {"zebu", false, "1 tagged use"},
      {"crunchy", true, "on the known-words list, though WordNet lacks it"},
      {"unheard", false, "a lemma of its own with no tagged use"},
      {"paris", false, "capitalised in SCOWL"},
      {"aardwolf", true, "a word-search theme word, though above size 35"},
  };
  // The binary search is meaningful only on a sorted vector. If the order check after this loop
  // fails too, look at that first.
  for (const Case& c : cases)
    EXPECT_EQ(std::binary_search(candidates.begin(), candidates.end(), c.word), c.candidate) << c.word << " (" << c.why << ")";
  EXPECT_TRUE(std::is_sorted(candidates.begin(), candidates.end()));
  // A missing WordNet must throw. Treating it as a source with no counts would quietly drop words
  // such as "fjord" from the candidates.
  s.sources.wordnetDir = s.dir / "nowordnet";
  EXPECT_THROW(words::DeriveCandidates(blocked, odd, s.sources), std::runtime_error);
}

TEST(Vocabulary, ReviewLinesReadEveryFormAReaderWrites) {
  fs::path dir = eng::testing::Harness::MakeTempDir("review_lines");
  Write(dir / "results.txt",
        "# batch 3, read by the rule\n"
        "apple\n"
        "abandon: abandon abandons abandoning\r\n"
        "\n"
        "Skull # morbid\n"
        "smite smote smitten # crime and cruelty   \n"
        "lice\t#  bodily\n");
  // A word without a reason maps to an empty string, and a reason applies to each word before it
  // on the line, so "smite", "smote" and "smitten" share one. Words are lower-cased ("Skull"
  // becomes "skull"), the carriage return does not stick to "abandoning", and blanks or tabs
  // around a reason are trimmed. Blank lines and lines that open with # give no entry.
  std::map<std::string, std::string> read = words::ReadReviewLines(dir / "results.txt");
  std::map<std::string, std::string> expected{{"apple", ""},      {"abandon", ""},       {"abandons", ""},
                                              {"abandoning", ""}, {"skull", "morbid"},   {"smite", "crime and cruelty"},
                                              {"smote", "crime and cruelty"}, {"smitten", "crime and cruelty"},
                                              {"lice", "bodily"}};
  EXPECT_EQ(read, expected);
  EXPECT_THROW(words::ReadReviewLines(dir / "absent.txt"), std::runtime_error);
}

using commandkit::RunCommand;

// The lines of a committed list file that are words (comments skipped), in order.
std::vector<std::string> WordLines(const fs::path& file) {
  std::vector<std::string> out;
  std::ifstream in(file);
  std::string line;
  // Only lines that begin with # are dropped. A rejected entry comes back whole, with its padding
  // and reason, so comparisons on that list cover the layout as well as the word.
  while (std::getline(in, line))
    if (!line.empty() && line[0] != '#') out.push_back(line);
  return out;
}

// The command on a temp source tree: a provisional list first, then review results merged in, and the faults that
// keep it from writing.
TEST(Vocabulary, VocabularyCommandMergesResultsAndRefusesContradictions) {
  SmallSources s;
  fs::path root = s.dir / "tree";
  Write(root / "tools/leveltool/blocked-words.txt", "# rule\ngun              # weapons\n");
  Write(root / "tools/leveltool/odd-words.txt", "# rule\nhes              # hand list\n");
  // The tree starts with a rejected list that holds no words and with no reviewed-words.txt at
  // all, so the first run also has to create the kept list.
  Write(root / "tools/leveltool/rejected-words.txt", "# rule\n# 0 words:\n");
  Write(root / "themes.txt", "# themes\n[animals]\naardwolf\n");
  // The common start of the vocabulary runs below, each of which appends its own --kept and
  // --rejected files.
  std::string command = std::string(LEVELGEN_EXE) + " fi vocabulary --root " + root.string() + " --scowl " +
                        s.sources.scowlDir.string() + " --wordnet " + s.sources.wordnetDir.string() +
                        " --themes themes.txt";
  fs::path kept = root / "tools/leveltool/reviewed-words.txt", rejected = root / "tools/leveltool/rejected-words.txt";

  Write(s.dir / "first.txt", "mice # a Latin-like plural a child would not write\n");
  auto [status, out] = RunCommand(command + " --rejected " + (s.dir / "first.txt").string());
  // ASSERT stops the test here, because every later step builds on the files this run writes.
  ASSERT_EQ(status, 0) << out;
  EXPECT_NE(out.find("(provisional)"), std::string::npos) << out;
  // The leading newline requires the marker to start a line of its own below the first line of the
  // file.
  EXPECT_NE(Read(kept).find("\n# PROVISIONAL"), std::string::npos);
  std::vector<std::string> all = WordLines(kept);
  EXPECT_NE(std::find(all.begin(), all.end(), "cat"), all.end());
  EXPECT_NE(std::find(all.begin(), all.end(), "aardwolf"), all.end());
  EXPECT_EQ(std::find(all.begin(), all.end(), "mice"), all.end()) << "a rejected word is not kept";
  EXPECT_EQ(WordLines(rejected), (std::vector<std::string>{"mice             # a Latin-like plural a child would not write"}));

  // The readers' results: the kept list is theirs alone once it is no longer provisional; rejects add up.
  Write(s.dir / "kept.txt", "cat\nfjord: fjord fjords\n");
  Write(s.dir / "more.txt", "oranges # read as orang\n");
  std::tie(status, out) = RunCommand(command + " --kept " + (s.dir / "kept.txt").string() + " --rejected " +
                              (s.dir / "more.txt").string());
  ASSERT_EQ(status, 0) << out;
  // "aardwolf" was kept provisionally but is not in the readers' file, so it is gone.
  EXPECT_EQ(WordLines(kept), (std::vector<std::string>{"cat", "fjord", "fjords"}));
  EXPECT_EQ(Read(kept).find("PROVISIONAL"), std::string::npos);
  EXPECT_NE(Read(kept).find("read word by word"), std::string::npos);
  // "mice" from the first run and "oranges" from this one.
  EXPECT_EQ(WordLines(rejected).size(), 2u);
  EXPECT_NE(out.find("3 kept, 2 rejected"), std::string::npos) << out;
  // A later batch adds to the kept words.
  Write(s.dir / "later.txt", "color\n");
  // The list is no longer provisional, so "color" joins the three words already there instead of
  // replacing them, and lands in sorted order.
  std::tie(status, out) = RunCommand(command + " --kept " + (s.dir / "later.txt").string());
  ASSERT_EQ(status, 0) << out;
  EXPECT_EQ(WordLines(kept), (std::vector<std::string>{"cat", "color", "fjord", "fjords"}));

  // Refused, and nothing written: a kept word that is rejected, one that is no candidate, a reject without reason.
  std::string before = Read(kept);
  // "mice" was rejected in the first run, not in this case's own file, so the clash must be found
  // against the stored list. "zebu" has a single tagged use. The valid "cat" in each file must not
  // lead to a partial write.
  struct Case {
    const char* kept;
    const char* rejected;
    const char* says;
  } cases[] = {
      {"cat\nmice\n", "", "\"mice\" is kept and rejected"},
      {"cat\nzebu\n", "", "the kept word \"zebu\" is no candidate"},
      {"cat\n", "acorn\n", "the rejected word \"acorn\" has no reason"},
  };
  for (const Case& c : cases) {
    Write(s.dir / "k.txt", c.kept);
    Write(s.dir / "r.txt", c.rejected);
    std::tie(status, out) = RunCommand(command + " --kept " + (s.dir / "k.txt").string() + " --rejected " + (s.dir / "r.txt").string());
    EXPECT_EQ(status, 1) << c.says;
    EXPECT_NE(out.find(c.says), std::string::npos) << out;
    EXPECT_EQ(Read(kept), before) << c.says;
  }

  // The candidates on neither list, for a later review.
  std::tie(status, out) = RunCommand(std::string(LEVELGEN_EXE) + " fi unreviewed --root " + root.string() + " --scowl " +
                              s.sources.scowlDir.string() + " --wordnet " + s.sources.wordnetDir.string() +
                              " --themes themes.txt");
  EXPECT_EQ(status, 0) << out;
  // Once the provisional list was replaced, "aardwolf" was on neither list, so it is due for
  // review again.
  EXPECT_NE(out.find("aardwolf\n"), std::string::npos) << out;
  // The leading newline keeps a longer word that ends in "cat" from matching.
  EXPECT_EQ(out.find("\ncat\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("mice\n"), std::string::npos) << out;
}

// The shipped kept words are all candidates, and the filler draws from them alone. Needs WordNet and SCOWL, which
// scripts/bootstrap installs.
TEST(Vocabulary, ShippedKeptWordsAreCandidatesAndTheFillerDrawsOnlyThem) {
  if (!fs::exists("/usr/share/wordnet/data.noun") || !fs::exists("/usr/share/dict/scowl/english-words.10"))
    GTEST_SKIP() << "wordnet-base and scowl are not installed";
  const fs::path root = PUZZLES_SOURCE_DIR;
  words::CandidateSources sources;
  // Only the theme words are set here; the SCOWL and WordNet directories keep the defaults of
  // CandidateSources.
  sources.themeWords = words::ThemeWordsOfFile(root / "modes/search/tools/ws-words.txt");
  std::vector<std::string> candidates =
      words::DeriveCandidates(words::BlockList::Shipped(root), words::ShippedOddWords(root), sources);
  const auto& kept = words::ReviewedWords(root);
  for (const std::string& w : kept)
    EXPECT_TRUE(std::binary_search(candidates.begin(), candidates.end(), w)) << w << " is kept but no candidate";
  // Every candidate was read: each is on one list or the other.
  const auto& rejected = words::RejectedWords(root);
  // The converse of the loop above. Any change to the blocked words, odd words, theme words or
  // sources that lets in a new candidate fails here until that word is put on one of the lists.
  for (const std::string& w : candidates) EXPECT_TRUE(kept.count(w) || rejected.count(w)) << w << " is unread";
  std::vector<std::string> filler = crossword::FillerWords(root);
  for (const std::string& w : filler) EXPECT_TRUE(kept.count(w)) << w << " is drawn but not kept";
  // An empty filler would pass the loop above, so it must also hold more than half as many words
  // as the kept list: with 10001 kept words, at least 5001.
  EXPECT_GT(filler.size(), kept.size() / 2);
}

}  // namespace
