// The cryptogram's level steps: levelgen cg makes the five packs of quotes, levelcheck cg reads every level with the
// game's reader, lays it out at both screen sizes and plays it through from its options, and checks the sources.
//
// Quotes (modes/letterfill/tools/QuotesCG.h) come from the definitions of the Devil's Dictionary (dict-devil, read
// with gzip), the whole verses of the King James Bible (bible-kjv-text, read through the bible program of
// bible-kjv), the fortune files (fortunes, fortunes-min) whose "-- Author" line names an author who wrote in
// English and died before 1930 by the dates of the person's WordNet gloss (wordnet-base), and the citations of
// Webster's 1913 dictionary (dict-gcide, read with gzip) whose author mark names such an author and whose words are
// all plain modern words (scowl, wordnet-base). Every candidate that
// passes the mechanical rules (length 25 to 150, characters, the block lists, the passages left out, a topic the
// words support, a clean level and layout in its pack, no near-duplicate of an earlier one) is in the pool that
// "levelgen cg pool" writes out for reading; the scripture in it is a share spread over the books and the packs,
// Webster's citations a first draw spread over the bands and then further ones, the likeliest kept first.
// A level holds only a candidate the committed review file (quotes-review.txt beside this file) keeps, with the
// topic the review gives it. The packs are cut from the kept quotes by length, the shortest first, each quote once,
// quotes of the other sources before verses (at most 40 % of the levels), as many authors and books as the kept
// quotes allow; each pack gives a share of its letters that falls from pack to pack: whole letters of the
// alphabet, given or hidden in all their places. Hidden letters are stored in lower case, every
// other character is given. Within a pack the levels rise in difficulty: the boxes to fill plus twice the letters
// to find.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iostream>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "modes/letterfill/CommonCG.h"
#include "modes/letterfill/tools/QuotesCG.h"
#include "modes/letterfill/tools/QuotesTextCG.h"
#include "tools/leveltool/LevelTool.h"
#include "tools/leveltool/Words.h"

namespace fs = std::filesystem;
namespace lt = leveltool;
using quotescg::IsLetter;
using quotescg::Quote;

namespace {

// --- Packs ---

struct PackShape {
  const char* name;
  size_t minLength, maxLength;  // of the quote, in characters
  double givenShare;            // of its letters
};

// The bands of the pool, which spread its candidates for reading and name each candidate's pack: whole verses of
// 130 characters and more that give every capital at EXPERT's share are few, so EXPERT takes every quote from 105
// characters on. The generator cuts its own bands from the kept quotes.
constexpr std::array<PackShape, 5> kPacks{{{"TRIVIA", 25, 59, 0.45},
                                           {"EASY", 60, 74, 0.35},
                                           {"MEDIUM", 75, 89, 0.25},
                                           {"HARD", 90, 104, 0.15},
                                           {"EXPERT", 105, 150, 0.08}}};
constexpr double kShareTolerance = 0.04;
constexpr int kLevels = 324;
constexpr std::array<std::array<int, 2>, 2> kScreens{{{750, 1334}, {1536, 2048}}};
constexpr int kPlaySeeds = 8;
// The share of levels that may hold scripture, the authors and sources a full set of packs draws on.
constexpr int kMaxScriptureLevels = kLevels * 5 * 2 / 5;
constexpr int kMinAuthors = 120;
constexpr int kMinSources = 3;
// The pool's size for reading, and the share of each pack's band that may be verses in it.
constexpr int kPoolSize = 2450;
constexpr int kBatchSize = 450;
// The citations of Webster's dictionary in the pool (the option "citations"), besides kPoolSize: many illustrate a
// word and need the text around them, so the pool holds about twice as many as the levels may take.
constexpr const char* kPoolCitations = "1400";
// Further citations (the option "more-citations"), drawn after those by how likely a reader keeps them
// (quotescg::SayingOdds), each author's likeliest one whatever its rank, with a lean in log-odds towards the bands
// the first reading left shortest of kept quotes of the other sources than verses: EASY, MEDIUM and HARD (EXPERT
// has no citation left to draw).
constexpr const char* kPoolMoreCitations = "2800";
constexpr std::array<double, kPacks.size()> kBandLean{0, 0.5, 0.8, 2.0, 2.0};

char LowerOf(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

uint64_t Fnv(const std::string& s) {
  uint64_t h = 1469598103934665603ull;
  for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h;
}

// --- Levels ---

// The whole letters given: within the tolerance of the pack's share of the quote's letters, as few capitals hidden as
// whole letters allow (a hidden letter is stored in lower case, so only a given capital keeps its case), then as
// near the share as they allow.
std::set<char> ChooseGiven(const std::string& text, double share, uint64_t seed) {
  std::map<char, int> count, capitals;
  int total = 0;
  for (char c : text)
    if (IsLetter(c)) {
      ++count[LowerOf(c)];
      capitals[LowerOf(c)] += c >= 'A' && c <= 'Z' ? 1 : 0;
      ++total;
    }
  std::vector<char> letters;
  for (const auto& [c, n] : count) letters.push_back(c);
  double target = share * total;
  lt::SplitMix rng{seed};
  std::set<char> best;
  double bestCost = 1e9;
  for (int attempt = 0; attempt < 256; ++attempt) {
    std::vector<char> order = letters;
    for (size_t k = order.size(); k > 1; --k)
      std::swap(order[k - 1], order[static_cast<size_t>(rng.Below(static_cast<int>(k)))]);
    std::set<char> given;
    int sum = 0;
    for (char c : order)
      if (sum + count[c] <= target + 0.5) {
        given.insert(c);
        sum += count[c];
      }
    if (given.size() >= letters.size()) continue;
    int hiddenCapitals = 0;
    for (char c : letters)
      if (!given.count(c)) hiddenCapitals += capitals[c];
    // Within the tolerance, fewer hidden capitals first, then the nearer share.
    double off = std::fabs(sum / static_cast<double>(total) - share);
    double cost = (off > kShareTolerance ? 1000.0 : 0.0) + hiddenCapitals + off;
    if (cost < bestCost) {
      bestCost = cost;
      best = given;
    }
  }
  return best;
}

std::string LevelText(const Quote& q, const std::set<char>& given) {
  std::string content, code;
  bool firstWord = true;
  size_t start = 0;
  while (start <= q.text.size()) {
    size_t end = q.text.find(' ', start);
    std::string word = q.text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::string shown, pieces;
    for (char c : word) {
      bool hidden = IsLetter(c) && !given.count(LowerOf(c));
      char stored = hidden ? LowerOf(c) : c;
      shown.push_back(stored);
      if (!pieces.empty()) pieces += "_";
      pieces += std::string(1, stored) + (hidden ? "_0" : "_1");
    }
    content += (firstWord ? "" : " ") + shown;
    code += (firstWord ? "" : "/") + pieces;
    firstWord = false;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return q.topic + "\n" + q.author + "\n" + content + "\nsource: " + q.package + ", " + q.place + "\n" + code;
}

// Why the board's layout of a quote is not clean at a screen size (empty when it is).
std::string LayoutFault(const QuoteInfoCG& quote, int W, int H) {
  LetterRowsCG cells;
  std::vector<std::string> alphabet = CommonCG::Alphabet();
  BoardLayoutCG lay = CommonCG::LayoutPasses(quote, CommonCG::FrameFor(static_cast<float>(W), static_cast<float>(H)),
                                             alphabet, CommonCG::MakeCipherAlphabet(alphabet), cells);
  std::string at = " at " + std::to_string(W) + "x" + std::to_string(H);
  if (!lay.fits) return "does not fit" + at;
  if (lay.wrapAbnormal) return "runs the wrap out of steps" + at;
  if (lay.passAbnormal) return "needs all sixteen layout passes" + at;
  return "";
}

struct Measure {
  int letters = 0, hiddenCells = 0, hiddenLetters = 0, givenCells = 0;
  double share() const { return letters ? givenCells / static_cast<double>(letters) : 0; }
  int difficulty() const { return hiddenCells + 2 * hiddenLetters; }
};

Measure MeasureOf(const QuoteInfoCG& quote) {
  Measure m;
  std::set<char> hidden;
  for (const std::string& code : quote.codeStrLst) {
    std::vector<std::string> pieces = Common::Split(code, '_');
    for (size_t k = 0; k + 1 < pieces.size(); k += 2) {
      if (pieces[k].size() != 1 || !IsLetter(pieces[k][0])) continue;
      ++m.letters;
      if (pieces[k + 1] == "0") {
        ++m.hiddenCells;
        hidden.insert(LowerOf(pieces[k][0]));
      } else {
        ++m.givenCells;
      }
    }
  }
  m.hiddenLetters = static_cast<int>(hidden.size());
  return m;
}

// Capitals of the quote whose letter the level hides.
int HiddenCapitals(const std::string& text, const QuoteInfoCG& level) {
  int n = 0;
  for (size_t k = 0; k < text.size() && k < level.content.size(); ++k)
    n += text[k] >= 'A' && text[k] <= 'Z' && level.content[k] != text[k] ? 1 : 0;
  return n;
}

std::string Shell(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string RunCommand(const std::string& command) {
  FILE* p = popen(command.c_str(), "r");
  if (!p) throw std::runtime_error("cannot run " + command);
  std::string out;
  char buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  if (pclose(p) != 0) throw std::runtime_error("\"" + command + "\" failed");
  return out;
}

// --- The pool ---

fs::path ReviewFile(const fs::path& root) { return root / "modes" / "letterfill" / "tools" / "quotes-review.txt"; }

const PackShape* PackOfLength(size_t length) {
  for (const PackShape& pack : kPacks)
    if (length >= pack.minLength && length <= pack.maxLength) return &pack;
  return nullptr;
}

struct Made {
  std::string text;
  int difficulty = 0;
};

// The level a quote makes in its pack, or the reason it makes none: the pack's share of whole letters given,
// every capital given, at least one letter hidden, and a layout without fallbacks at both screen sizes.
std::optional<Made> MakeLevel(const Quote& q, const PackShape& pack, uint64_t seed, std::string* why = nullptr) {
  auto fail = [&](const char* reason) {
    if (why) *why = reason;
    return std::nullopt;
  };
  std::string text = LevelText(q, ChooseGiven(q.text, pack.givenShare, lt::SplitMix::Derive(seed, Fnv(q.text))));
  std::string fault;
  QuoteInfoCG read = CommonCG::ParseQuoteText(text, fault);
  if (!fault.empty()) return fail("does not read back");
  Measure m = MeasureOf(read);
  if (m.hiddenLetters < 1 || std::fabs(m.share() - pack.givenShare) > kShareTolerance)
    return fail("no whole letters near the pack's share");
  // A hidden letter is stored in lower case: a quote whose capitals cannot all be given is left out.
  if (HiddenCapitals(q.text, read) > 0) return fail("a capital would be hidden");
  for (const auto& sc : kScreens)
    if (!LayoutFault(read, sc[0], sc[1]).empty()) return fail("lays out only with the layout's fallbacks");
  return Made{text, m.difficulty()};
}

// Texts that their source misprints and no second printing here mends: left out.
const std::map<std::string, std::string>& Misprints() {
  static const std::map<std::string, std::string> ids{
      {"devil:REASON", "\"To weight probabilities\" for \"weigh\""},
  };
  return ids;
}

struct Pool {
  // The candidates: in source order, then from rankedFrom on the further citations, the likeliest kept first.
  std::vector<Quote> quotes;
  size_t rankedFrom = 0;
  std::map<std::string, double> odds;   // every citation's log-odds of being kept, by id
  std::map<std::string, int> dropped;   // why the other quotes read are not candidates, with their counts
  int read = 0;
  std::vector<quotescg::AuthorVerdict> authors;  // the verdict on every attribution of the fortune files
  // The verdict on every author mark of the dictionary's 1913 citations: the citations that carry it, the name it
  // reads as, the verdict ("kept" or why not) and the person it stands for with the gloss.
  struct MarkRow {
    int citations = 0;
    std::string name, verdict, person;
  };
  std::map<std::string, MarkRow> marks;
};

bool IsScripture(const Quote& q) { return q.package == quotescg::kBibleSource; }

// The dictionary's own exclusions hold for its definitions wherever they are printed: the fortune files quote
// Bierce's definitions too.
bool UnderDevilRules(const std::string& package, const std::string& author) {
  return package == quotescg::kDevilSource || (package == quotescg::kFortuneSource && author == "Ambrose Bierce");
}

int SourceRank(const Quote& q) {
  if (q.package == quotescg::kDevilSource) return 0;
  if (q.package == quotescg::kFortuneSource) return 1;
  if (q.package == quotescg::kBibleSource) return 2;
  return 3;
}

bool IsGcide(const Quote& q) { return q.package == quotescg::kGcideSource; }

std::string Basename(const fs::path& p) { return p.filename().string(); }

// Quotes in the order a band draws them: round-robin over the authors (a verse's book) in a seeded order, the first
// `spread` rounds over every author, then the rest by tier (the books of sayings first for verses).
std::vector<const Quote*> DrawOrder(std::vector<const Quote*> quotes, uint64_t seed, size_t spread) {
  auto hashed = [&](const Quote* a, const Quote* b) {
    uint64_t ha = lt::SplitMix::Derive(seed, Fnv(a->id)), hb = lt::SplitMix::Derive(seed, Fnv(b->id));
    return ha != hb ? ha < hb : a->id < b->id;
  };
  std::map<std::string, std::vector<const Quote*>> byAuthor;
  for (const Quote* q : quotes) byAuthor[quotescg::AuthorOfLine(q->author, q->package)].push_back(q);
  struct Ranked {
    const Quote* q;
    size_t rank;
  };
  std::vector<Ranked> order;
  for (auto& [author, list] : byAuthor) {
    std::sort(list.begin(), list.end(), hashed);
    for (size_t k = 0; k < list.size(); ++k) order.push_back({list[k], k});
  }
  std::sort(order.begin(), order.end(), [&](const Ranked& a, const Ranked& b) {
    bool spreadA = a.rank < spread, spreadB = b.rank < spread;
    if (spreadA != spreadB) return spreadA;
    if (spreadA && a.rank != b.rank) return a.rank < b.rank;
    if (!spreadA && a.q->tier != b.q->tier) return a.q->tier < b.q->tier;
    if (!spreadA && a.rank != b.rank) return a.rank < b.rank;
    return hashed(a.q, b.q);
  });
  std::vector<const Quote*> out;
  for (const Ranked& r : order) out.push_back(r.q);
  return out;
}

// Rounds over every book before the books of sayings fill a band's verses: two verses a book, so that a book
// keeps a verse when a reader rejects one.
constexpr size_t kBookRounds = 2;

// Reads the packages and keeps the candidates: the mechanical rules, then near-duplicates (the quote of the
// earlier source, or the earlier place, stays; Webster's citations come last), then a share of the remaining
// verses: for each pack's band as many as bring the dictionary's, the fortune files' and the verses to its part of
// kPoolSize, round-robin over the books so that every book with verses left gives one before any gives another.
// Last, "citations" of Webster's citations, each to the band with the fewest candidates of the other sources
// than verses so far, well-known authors' sentences of ten words or more first, round-robin over the authors.
Pool BuildPool(const lt::Options& o, const fs::path& root, uint64_t seed) {
  quotescg::UseSharedBlockList(&words::BlockList::Shipped(root));
  Pool pool;
  std::vector<Quote> all = quotescg::DevilQuotes(RunCommand("gzip -dc " + Shell(o.Text("devil"))), 150);
  std::vector<Quote> kjv =
      quotescg::KjvQuotes(RunCommand(Shell(o.Text("bible")) + " -l 100000 Gen1:1-Rev22:21 </dev/null"), 150);
  std::optional<std::string> noun = lt::ReadFile(o.Path("wordnet") / "data.noun");
  if (!noun) throw std::runtime_error("cannot read " + (o.Path("wordnet") / "data.noun").string());
  quotescg::People people = quotescg::People::FromWordNet(*noun);
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(o.Path("fortunes"))) {
    std::string name = Basename(e.path());
    if (e.is_symlink() || !e.is_regular_file() || name.find('.') != std::string::npos) continue;
    if (!quotescg::FortuneFileLeftOut(name)) files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  if (files.empty()) throw std::runtime_error("no fortune files in " + o.Text("fortunes"));
  std::vector<Quote> fortunes;
  for (const fs::path& f : files) {
    std::optional<std::string> text = lt::ReadFile(f);
    if (!text) throw std::runtime_error("cannot read " + f.string());
    std::vector<Quote> q = quotescg::FortuneQuotes(*text, Basename(f), people, 150, &pool.authors);
    fortunes.insert(fortunes.end(), q.begin(), q.end());
  }
  quotescg::UnifyAuthorNames(fortunes, people);
  std::vector<std::string> scowl = words::LoadScowl(70, o.Path("scowl"));
  std::vector<std::string> index;
  for (const char* part : {"noun", "verb", "adj", "adv"}) {
    std::optional<std::string> text = lt::ReadFile(o.Path("wordnet") / (std::string("index.") + part));
    if (!text) throw std::runtime_error("cannot read " + (o.Path("wordnet") / (std::string("index.") + part)).string());
    index.push_back(std::move(*text));
  }
  quotescg::PlainWords plain = quotescg::PlainWords::From(scowl, {index[0], index[1], index[2], index[3]});
  std::optional<std::string> verbExc = lt::ReadFile(o.Path("wordnet") / "verb.exc");
  if (!verbExc) throw std::runtime_error("cannot read " + (o.Path("wordnet") / "verb.exc").string());
  quotescg::SayingWords sayings = quotescg::SayingWords::From(
      words::LoadScowl(35, o.Path("scowl")), words::LoadScowl(50, o.Path("scowl")), scowl,
      {index[0], index[1], index[2]}, *verbExc);
  std::map<std::string, int> refused;
  std::map<std::string, std::pair<int, quotescg::AuthorVerdict>> marks;
  std::vector<Quote> gcide = quotescg::GcideQuotes(RunCommand("gzip -dc " + Shell(o.Text("gcide"))), people, plain,
                                                   150, &refused, &marks);
  for (const auto& [mark, nv] : marks) {
    const quotescg::AuthorVerdict& v = nv.second;
    pool.marks[mark] = {nv.first, v.name, v.ok ? "kept" : v.reason,
                        v.person ? quotescg::FullName(*v.person) + ": " + v.person->gloss : ""};
  }
  quotescg::NameLike(gcide, fortunes, people);
  all.insert(all.end(), fortunes.begin(), fortunes.end());
  all.insert(all.end(), kjv.begin(), kjv.end());
  all.insert(all.end(), gcide.begin(), gcide.end());
  pool.read = static_cast<int>(all.size());
  for (const auto& [why, n] : refused) {
    pool.dropped[std::string(quotescg::kGcideSource) + ": " + why] += n;
    pool.read += n;
  }
  std::stable_sort(all.begin(), all.end(),
                   [](const Quote& a, const Quote& b) { return SourceRank(a) < SourceRank(b); });

  // The mechanical rules, each quote alone.
  std::vector<Quote> fit;
  std::set<std::string> seenIds;
  std::vector<std::string> whyNot(all.size());
  lt::ParallelFor(static_cast<int>(all.size()), lt::JobsOf(o), [&](int k) {
    eng::Random::ThreadScope scope(static_cast<uint32_t>(k + 1));
    const Quote& q = all[static_cast<size_t>(k)];
    std::string& why = whyNot[static_cast<size_t>(k)];
    if (q.text.size() < kPacks.front().minLength) why = "shorter than 25 characters";
    else if (q.text.size() > kPacks.back().maxLength) why = "longer than 150 characters";
    else if (Misprints().count(q.id)) why = "a misprint of its source";
    else if (std::string f = quotescg::QuoteFault(q.text); !f.empty())
      why = f.find("on the block list") != std::string::npos ? "a word on the block list"
            : f.find("in capitals") != std::string::npos     ? "a word in capitals"
                                                              : f;
    else if (UnderDevilRules(q.package, q.author) && !quotescg::DevilFault(q.text, "").empty())
      why = "a word on the dictionary's block list";
    else if (q.topic.empty()) why = "no topic among its words";
    else if (!quotescg::TopicFault(q.topic).empty()) why = "its topic is on the block list";
    else MakeLevel(q, *PackOfLength(q.text.size()), seed, &why);
  });
  for (size_t k = 0; k < all.size(); ++k) {
    if (!whyNot[k].empty()) {
      ++pool.dropped[all[k].package + ": " + whyNot[k]];
      continue;
    }
    if (!seenIds.insert(all[k].id).second) {
      ++pool.dropped[all[k].package + ": a second quote of one place"];
      continue;
    }
    fit.push_back(all[k]);
  }

  // Near-duplicates: a later quote that shares most of its words with an earlier one goes.
  std::vector<std::vector<std::string>> wordsOf(fit.size());
  for (size_t k = 0; k < fit.size(); ++k) wordsOf[k] = quotescg::WordSet(fit[k].text);
  std::vector<char> dup(fit.size(), 0);
  lt::ParallelFor(static_cast<int>(fit.size()), lt::JobsOf(o), [&](int k) {
    for (int j = 0; j < k; ++j)
      if (quotescg::NearDuplicate(wordsOf[static_cast<size_t>(j)], wordsOf[static_cast<size_t>(k)])) {
        dup[static_cast<size_t>(k)] = 1;
        break;
      }
  });
  std::vector<Quote> distinct;
  for (size_t k = 0; k < fit.size(); ++k) {
    if (dup[k]) ++pool.dropped[fit[k].package + ": a near-duplicate of an earlier quote"];
    else distinct.push_back(std::move(fit[k]));
  }

  // The share of verses: each band gets its part of the pool's size.
  std::array<int, kPacks.size()> others{};
  std::array<std::vector<const Quote*>, kPacks.size()> versesOf;
  std::array<std::vector<const Quote*>, kPacks.size()> citationsOf;
  for (const Quote& q : distinct) {
    size_t band = static_cast<size_t>(PackOfLength(q.text.size()) - kPacks.data());
    if (IsScripture(q)) versesOf[band].push_back(&q);
    else if (IsGcide(q)) citationsOf[band].push_back(&q);
    else ++others[band];
  }
  std::set<const Quote*> chosen;
  const int perBand = kPoolSize / static_cast<int>(kPacks.size());
  for (size_t band = 0; band < kPacks.size(); ++band) {
    int want = std::max(0, perBand - others[band]);
    for (const Quote* q : DrawOrder(versesOf[band], seed, kBookRounds))
      if (want-- > 0) chosen.insert(q);
  }
  // Webster's citations, one at a time to the band that has the fewest other candidates than verses.
  std::array<std::vector<const Quote*>, kPacks.size()> citationOrder;
  std::array<size_t, kPacks.size()> taken{};
  for (size_t band = 0; band < kPacks.size(); ++band) citationOrder[band] = DrawOrder(citationsOf[band], seed, 0);
  for (int n = 0; n < o.Count("citations"); ++n) {
    size_t best = kPacks.size();
    for (size_t band = 0; band < kPacks.size(); ++band)
      if (taken[band] < citationOrder[band].size() && (best == kPacks.size() || others[band] < others[best]))
        best = band;
    if (best == kPacks.size()) break;
    chosen.insert(citationOrder[best][taken[best]++]);
    ++others[best];
  }
  // The further citations, the likeliest kept first. A function word as the topic ("With", "Upon") gives way to a
  // keyword of the quote; without one the citation is no candidate.
  struct Ranked {
    Quote* q;
    double rank;
  };
  std::vector<Ranked> ranked;
  for (Quote& q : distinct) {
    if (!IsGcide(q)) continue;
    double odds = quotescg::SayingOdds(q.text, q.author, quotescg::GcideHeadword(q), sayings);
    pool.odds[q.id] = odds;
    if (chosen.count(&q)) continue;
    if (quotescg::FunctionWord(q.topic)) {
      q.topic = quotescg::VerseTopic("", q.text);
      if (q.topic.empty()) {
        ++pool.dropped[q.package + ": a function word's citation without a keyword"];
        continue;
      }
    }
    ranked.push_back({&q, odds + kBandLean[static_cast<size_t>(PackOfLength(q.text.size()) - kPacks.data())]});
  }
  std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
    return a.rank != b.rank ? a.rank > b.rank : a.q->id < b.q->id;
  });
  // Each author's likeliest citation is drawn whatever its rank, for the levels' count of authors; the others by
  // rank. The batches hold them all in order of rank.
  const size_t more = static_cast<size_t>(o.Count("more-citations"));
  std::set<std::string> authorsSeen;
  std::vector<char> take(ranked.size(), 0);
  size_t drawnCount = 0;
  for (size_t k = 0; k < ranked.size() && drawnCount < more; ++k)
    if (authorsSeen.insert(quotescg::AuthorOfLine(ranked[k].q->author, ranked[k].q->package)).second) {
      take[k] = 1;
      ++drawnCount;
    }
  for (size_t k = 0; k < ranked.size() && drawnCount < more; ++k)
    if (!take[k]) {
      take[k] = 1;
      ++drawnCount;
    }
  std::vector<Ranked> drawn;
  for (size_t k = 0; k < ranked.size(); ++k)
    if (take[k]) drawn.push_back(ranked[k]);
  ranked = std::move(drawn);
  std::set<const Quote*> rankedSet;
  for (const Ranked& r : ranked) rankedSet.insert(r.q);
  for (Quote& q : distinct) {
    if (IsScripture(q) && !chosen.count(&q)) {
      ++pool.dropped[q.package + ": a verse beyond the pool's share"];
      continue;
    }
    if (IsGcide(q) && !chosen.count(&q)) {
      if (!rankedSet.count(&q) && !q.topic.empty())
        ++pool.dropped[q.package + ": a citation beyond the pool's share"];
      continue;
    }
    pool.quotes.push_back(q);
  }
  pool.rankedFrom = pool.quotes.size();
  for (const Ranked& r : ranked) pool.quotes.push_back(*r.q);
  return pool;
}

// BuildPool's pool into pool; false, with a line on stderr that starts with who ("cg pool"), when a package
// cannot be read.
bool ReadPool(const lt::Options& o, const fs::path& root, uint64_t seed, const char* who, Pool& pool) {
  try {
    pool = BuildPool(o, root, seed);
  } catch (const std::exception& e) {
    std::cerr << who << ": " << e.what() << " (install the packages of tools/leveltool/packages.txt)\n";
    return false;
  }
  return true;
}

std::vector<lt::OptionSpec> SourceOptions() {
  return {{"devil", lt::OptionSpec::Kind::Path, "/usr/share/dictd/devil.dict.dz", "FILE"},
          {"bible", lt::OptionSpec::Kind::Path, "/usr/bin/bible", "PROGRAM"},
          {"fortunes", lt::OptionSpec::Kind::Path, "/usr/share/games/fortunes", "DIR"},
          {"wordnet", lt::OptionSpec::Kind::Path, "/usr/share/wordnet", "DIR"},
          {"gcide", lt::OptionSpec::Kind::Path, "/usr/share/dictd/gcide.dict.dz", "FILE"},
          {"scowl", lt::OptionSpec::Kind::Path, "/usr/share/dict/scowl", "DIR"},
          {"citations", lt::OptionSpec::Kind::Count, kPoolCitations, "N"},
          {"more-citations", lt::OptionSpec::Kind::Count, kPoolMoreCitations, "N"},
          {"seed", lt::OptionSpec::Kind::Seed, "20261230", "N"}};
}

std::string PackOf(const Quote& q) { return PackOfLength(q.text.size())->name; }

// The counts of a set of quotes per source and per pack, and their authors, as lines of text.
std::string Counts(const std::vector<const Quote*>& quotes) {
  std::map<std::string, std::map<std::string, int>> bySource;
  std::map<std::string, std::set<std::string>> authorsOf;
  std::set<std::string> authors;
  for (const Quote* q : quotes) {
    ++bySource[q->package][PackOf(*q)];
    ++bySource[q->package]["all"];
    ++bySource["all"][PackOf(*q)];
    ++bySource["all"]["all"];
    std::string a = quotescg::AuthorOfLine(q->author, q->package);
    authorsOf[q->package].insert(a);
    authorsOf["all"].insert(a);
  }
  std::ostringstream out;
  out << "source";
  for (const PackShape& p : kPacks) out << "\t" << p.name << " " << p.minLength << "-" << p.maxLength;
  out << "\tall\tauthors\n";
  for (auto& [source, counts] : bySource) {
    out << source;
    for (const PackShape& p : kPacks) out << "\t" << counts[p.name];
    out << "\t" << counts["all"] << "\t" << authorsOf[source].size() << "\n";
  }
  return out.str();
}

std::string ReviewHeader() {
  return "# The cryptogram's quotes as read: one line a candidate of `levelgen cg pool`, its id, then \"keep\" or\n"
         "# \"reject # reason\". A quote is kept when, read as a player sees it with its topic and author, it is a\n"
         "# line a parent would hand a child of ten: nothing sexual, violent, cruel or cursing, no mockery of a\n"
         "# faith, a people, women or the sick, no genealogy, list or law, no misprint (verse that keeps the capital\n"
         "# at the start of each line has none), a sense of its own without the text around it, a topic its words\n"
         "# support, and an author line that names the person who wrote it (not a namesake). \"ID keep # topic:\n"
         "# TOPIC\" gives the level the topic TOPIC in place of the candidate's. levelgen cg draws only kept quotes;\n"
         "# levelcheck cg fails a level whose quote is not kept or whose topic is not the one given here.\n"
         "# Every verdict is a reader's: the candidates were read one by one, in the pool's batches, by readers\n"
         "# holding this rule, and a batch read again gives the verdicts of its second reading.\n";
}

// Writes a file of the pool for reading. A batch that already holds the same text is left as it is; one that holds
// other candidates is never overwritten, for readers' verdicts name its ids.
bool WriteForReading(const fs::path& file, const std::string& text, bool batch) {
  if (batch && fs::exists(file)) {
    std::optional<std::string> now = lt::ReadFile(file);
    if (now && *now == text) return true;
    std::cerr << "cg pool: " << file.string()
              << " holds other candidates than the pool gives it, and verdicts name its ids: write the pool into "
                 "another --out DIR\n";
    return false;
  }
  return lt::WriteFile(file, text);
}

int WritePool(const lt::Options& o) {
  Pool pool;
  if (!ReadPool(o, o.Path("root"), o.Seed("seed"), "cg pool", pool)) return 1;
  fs::path dir = o.Path("out");
  std::error_code ec;
  fs::create_directories(dir, ec);
  std::vector<const Quote*> all, first, citations, ranked;
  for (size_t k = 0; k < pool.quotes.size(); ++k) {
    const Quote& q = pool.quotes[k];
    all.push_back(&q);
    (k >= pool.rankedFrom ? ranked : IsGcide(q) ? citations : first).push_back(&q);
  }
  // The first three sources in batches of kBatchSize, then Webster's citations in batches of about that size, then
  // the further citations in batches of their own.
  int batches = 0;
  auto writeBatches = [&](const std::vector<const Quote*>& quotes, size_t count) {
    for (size_t b = 0; b < count; ++b) {
      size_t from = quotes.size() * b / count, to = quotes.size() * (b + 1) / count;
      std::ostringstream tsv;
      tsv << "id\tpack\ttopic\tauthor\tquote\n";
      for (size_t k = from; k < to; ++k) {
        const Quote& q = *quotes[k];
        tsv << q.id << "\t" << PackOf(q) << "\t" << q.topic << "\t" << q.author << "\t" << q.text << "\n";
      }
      char name[32];
      std::snprintf(name, sizeof name, "batch-%02d.tsv", ++batches);
      if (!WriteForReading(dir / name, tsv.str(), true)) return false;
    }
    return true;
  };
  auto batchesOf = [](size_t n) { return n == 0 ? 0 : std::max<size_t>(1, (n + kBatchSize / 2) / kBatchSize); };
  size_t firstBatches = (first.size() + kBatchSize - 1) / kBatchSize;
  size_t citationBatches = batchesOf(citations.size());
  // Equal shares of the first sources' batches would move ids between them: those keep kBatchSize each.
  for (size_t b = 0; b < firstBatches; ++b) {
    std::vector<const Quote*> part(first.begin() + static_cast<long>(b * kBatchSize),
                                   first.begin() + static_cast<long>(std::min(first.size(), (b + 1) * kBatchSize)));
    if (!writeBatches(part, 1)) return 1;
  }
  if (!writeBatches(citations, citationBatches)) return 1;
  if (!writeBatches(ranked, batchesOf(ranked.size()))) return 1;
  auto number = [](size_t n) {
    std::ostringstream s;
    s << std::setw(2) << std::setfill('0') << n;
    return s.str();
  };
  std::ostringstream readme;
  readme << "The cryptogram's candidate quotes for reading: " << all.size() << " in " << batches
         << " batches (batch-NN.tsv: id, the pack of its length band, topic, author line, the quote as the player\n"
            "sees it; batch-" << number(firstBatches + 1)
         << " onward hold the citations of Webster's 1913 dictionary alone";
  if (!ranked.empty())
    readme << ", batch-" << number(firstBatches + citationBatches + 1)
           << " onward the further ones, the likeliest kept first";
  readme << "). Write one verdict a line, \"ID keep\",\n"
            "\"ID keep # topic: TOPIC\" (the level shows TOPIC) or \"ID reject # reason\"; verse keeps the capital that\n"
            "starts each of its lines, which is no misprint. The rule is at the head of\n"
            "modes/letterfill/tools/quotes-review.txt. The author rule's verdicts: authors.tsv on the fortune files'\n"
            "attributions, marks.tsv on the author marks of Webster's citations (with the person each names).\n"
            "Candidates per source and pack:\n\n"
         << Counts(all) << "\n";
  if (!ranked.empty()) readme << "The further citations:\n\n" << Counts(ranked) << "\n";
  readme << pool.read << " quotes read; why the others are not candidates:\n";
  for (const auto& [why, n] : pool.dropped) readme << "  " << n << "\t" << why << "\n";
  if (!WriteForReading(dir / "README.txt", readme.str(), false)) return 1;
  // The author rule's verdicts, for a reader who checks the rule itself.
  std::map<std::string, std::pair<int, std::string>> judged;
  for (const quotescg::AuthorVerdict& v : pool.authors) {
    auto& [n, why] = judged[v.name];
    ++n;
    why = v.ok ? "kept" : v.reason;
  }
  std::ostringstream authors;
  authors << "attribution name\tfortunes\tverdict\n";
  for (const auto& [name, nv] : judged) authors << name << "\t" << nv.first << "\t" << nv.second << "\n";
  if (!WriteForReading(dir / "authors.tsv", authors.str(), false)) return 1;
  std::ostringstream marks;
  marks << "author mark\tcitations\tname\tverdict\tperson\n";
  for (const auto& [mark, row] : pool.marks)
    marks << mark << "\t" << row.citations << "\t" << row.name << "\t" << row.verdict << "\t" << row.person << "\n";
  if (!WriteForReading(dir / "marks.tsv", marks.str(), false)) return 1;
  std::cout << "cg pool: " << all.size() << " candidates in " << batches << " batches in " << dir.string() << "\n"
            << Counts(all);
  return 0;
}

// The verdict files of a command: its arguments, then the re-readings of "--replace FILE[,FILE...]". false, with a
// line on stderr, when one cannot be read.
bool ReadVerdictFiles(const lt::Options& o, const char* command, std::vector<quotescg::VerdictFile>& files) {
  std::vector<std::pair<std::string, bool>> names;
  for (const std::string& file : o.Positional()) names.push_back({file, false});
  for (const std::string& file : Common::Split(o.Text("replace"), ','))
    if (!file.empty()) names.push_back({file, true});
  for (const auto& [name, replaces] : names) {
    std::optional<std::string> raw = lt::ReadFile(name);
    if (!raw) {
      std::cerr << "cg " << command << ": cannot read " << name << "\n";
      return false;
    }
    files.push_back({name, std::move(*raw), replaces});
  }
  return true;
}

// Writes the review file from the readers' verdict files, which must give every candidate of the pool a verdict (a
// re-reading of "--replace" replacing the one before it) and no id outside the pool.
int WriteReview(const lt::Options& o) {
  std::vector<quotescg::VerdictFile> files;
  if (!ReadVerdictFiles(o, "review", files)) return 1;
  if (files.empty()) {
    std::cerr << "cg review: name the readers' verdict files (FILE... [--replace FILE[,FILE...]])\n";
    return 1;
  }
  Pool pool;
  if (!ReadPool(o, o.Path("root"), o.Seed("seed"), "cg review", pool)) return 1;
  quotescg::MergedVerdicts merged = quotescg::MergeVerdicts(files);
  for (const std::string& f : merged.faults) std::cerr << "cg review: " << f << "\n";
  int faults = static_cast<int>(merged.faults.size());
  std::set<std::string> ids;
  for (const Quote& q : pool.quotes) {
    ids.insert(q.id);
    if (!merged.lines.count(q.id)) {
      std::cerr << "cg review: no verdict for " << q.id << "\n";
      ++faults;
    }
  }
  for (const auto& [id, line] : merged.lines)
    if (!ids.count(id)) {
      std::cerr << "cg review: " << merged.from[id] << ": " << id << " is no candidate of the pool\n";
      ++faults;
    }
  for (const auto& line : merged.lines) {
    quotescg::Review one = quotescg::ParseReview(line.second);
    for (const auto& [id, topic] : one.topics)
      if (std::string f = quotescg::TopicFault(topic); !f.empty()) {
        std::cerr << "cg review: " << merged.from[id] << ": the topic of " << id << " " << f << "\n";
        ++faults;
      }
  }
  if (faults > 0) return 1;
  std::string text = ReviewHeader();
  for (const Quote& q : pool.quotes) text += merged.lines[q.id] + "\n";
  if (merged.replaced > 0) std::cout << "cg review: " << merged.replaced << " verdicts replaced by a re-reading\n";
  fs::path file = o.Text("out").empty() ? ReviewFile(o.Path("root")) : o.Path("out");
  if (!lt::WriteFile(file, text)) return 1;
  std::cout << "cg review: " << pool.quotes.size() << " verdicts into " << file.string() << "\n";
  return 0;
}

// How well the citations' ranking foretells the readers: of the citations with a verdict, the share kept among the
// best ranked tenth, fifth, three tenths and half, against the share kept of all.
int MeasureRank(const lt::Options& o) {
  Pool pool;
  if (!ReadPool(o, o.Path("root"), o.Seed("seed"), "cg rank", pool)) return 1;
  std::vector<quotescg::VerdictFile> files;
  if (!ReadVerdictFiles(o, "rank", files)) return 1;
  quotescg::MergedVerdicts merged = quotescg::MergeVerdicts(files);
  for (const std::string& f : merged.faults) std::cerr << "cg rank: " << f << "\n";
  if (!merged.faults.empty()) return 1;
  struct Read {
    double odds;
    std::string id;
    bool keep;
  };
  std::vector<Read> read;
  for (const auto& [id, line] : merged.lines) {
    auto it = pool.odds.find(id);
    if (it == pool.odds.end()) continue;
    read.push_back({it->second, id, quotescg::ParseReview(line).Keeps(id)});
  }
  if (read.empty()) {
    std::cerr << "cg rank: no citation of the pool has a verdict\n";
    return 1;
  }
  std::sort(read.begin(), read.end(),
            [](const Read& a, const Read& b) { return a.odds != b.odds ? a.odds > b.odds : a.id < b.id; });
  auto share = [&](size_t n) {
    size_t kept = 0;
    for (size_t k = 0; k < n; ++k) kept += read[k].keep ? 1 : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %%", n ? 100.0 * static_cast<double>(kept) / static_cast<double>(n) : 0.0);
    return std::string(text);
  };
  std::cout << "cg rank: " << read.size() << " citations read, " << share(read.size()) << " kept; kept of the best ranked";
  for (int tenths : {1, 2, 3, 5})
    std::cout << (tenths == 1 ? " " : ", ") << tenths * 10 << " %: "
              << share((read.size() * static_cast<size_t>(tenths) + 5) / 10);
  std::cout << "\n";
  return 0;
}

// --- Generation ---

int GenerateCryptogram(const lt::GenerateContext& ctx) {
  uint64_t seed = ctx.options.Seed("seed");
  fs::path outDir = ctx.options.Path("out");
  Pool pool;
  if (!ReadPool(ctx.options, ctx.root, seed, "cg", pool)) return 1;
  std::optional<std::string> reviewText = lt::ReadFile(ReviewFile(ctx.root));
  if (!reviewText) {
    std::cerr << "cg: no review file " << ReviewFile(ctx.root).string() << " (levelgen cg review writes one)\n";
    return 1;
  }
  quotescg::Review review = quotescg::ParseReview(*reviewText);
  for (const std::string& f : review.faults) std::cerr << "cg: quotes-review.txt: " << f << "\n";
  if (!review.faults.empty()) return 1;
  std::vector<const Quote*> kept;
  int unread = 0;
  for (const Quote& q : pool.quotes) {
    if (!review.verdicts.count(q.id)) ++unread;
    if (review.Keeps(q.id)) kept.push_back(&q);
  }
  std::cerr << "cg: " << pool.read << " quotes read, " << pool.quotes.size() << " candidates, " << kept.size()
            << " kept" << (review.provisional ? " (provisional review)" : "") << ", " << unread
            << " without a verdict\n";

  // The packs cut from the kept quotes by length: the other sources' quotes first, round-robin over the authors,
  // verses (two a book first) for what they leave, at most 40 % of the levels.
  eng::Random::Seed(1);
  const size_t levels = static_cast<size_t>(ctx.options.Count("levels"));
  if (levels == 0) {
    std::cerr << "cg: --levels must be 1 or more\n";
    return 1;
  }
  std::vector<const Quote*> others, verses;
  for (const Quote* q : kept) (IsScripture(*q) ? verses : others).push_back(q);
  std::map<std::pair<const Quote*, size_t>, Made> made;
  std::map<std::string, int> unmade;  // "PACK: why" -> the quotes that made no level there
  auto makes = [&](const Quote& q, size_t pack) {
    Quote shown = q;
    shown.topic = review.TopicOf(q.id, q.topic);
    std::string why;
    std::optional<Made> m = MakeLevel(shown, kPacks[pack], seed, &why);
    if (m) made[{&q, pack}] = std::move(*m);
    else ++unmade[std::string(kPacks[pack].name) + ": " + (IsScripture(q) ? "a verse: " : "") + why];
    return m.has_value();
  };
  quotescg::PackCut cut = quotescg::CutPacks(DrawOrder(others, seed, others.size()),
                                             DrawOrder(verses, seed, kBookRounds), kPacks.size(), levels,
                                             levels * kPacks.size() * 2 / 5, makes);
  for (const auto& [why, n] : unmade) std::cerr << "cg: " << n << " kept quotes make no level in " << why << "\n";
  if (!cut.fault.empty()) {
    std::cerr << "cg: " << cut.fault << "\n";
    return 1;
  }
  std::string bands;
  int written = 0;
  for (size_t p = 0; p < kPacks.size(); ++p) {
    std::vector<Made> pack;
    for (const Quote* q : cut.packs[p]) pack.push_back(made.at({q, p}));
    bands += std::string(p ? ", " : "") + kPacks[p].name + " " + std::to_string(cut.packs[p].front()->text.size()) +
             "-" + std::to_string(cut.packs[p].back()->text.size());
    std::stable_sort(pack.begin(), pack.end(), [](const Made& a, const Made& b) { return a.difficulty < b.difficulty; });
    for (size_t level = 0; level < pack.size(); ++level) {
      fs::path file = outDir / kPacks[p].name / ("lst_" + std::to_string(level) + ".txt");
      if (!lt::WriteFile(file, pack[level].text)) return 1;
      ++written;
    }
  }
  std::cout << "cg: wrote " << written << " levels into " << outDir.string() << ", " << cut.verses
            << " of them verses; lengths " << bands << "; " << cut.leftOut << " kept quotes left out and "
            << cut.moved << " moved to a pack before their own for their pack's letters or layout\n";
  return 0;
}

// --- Checking ---

struct LevelFacts {
  std::string key;  // the quote's letters in lower case, for repeats
  int difficulty = -1;
  double share = 0;
  std::string package, author;   // the source, and the author as the count takes it (a verse's book)
  std::vector<std::string> words;  // for near-duplicates
  size_t length = 0;               // of the quote, in characters; 0 when the level does not read
};

// Plays a laid-out board as a player who takes, for each hidden letter, its answer from the options.
std::vector<std::string> PlayFaults(LetterRowsCG cells, int cols, const std::vector<std::string>& cipher) {
  std::vector<std::string> faults;
  std::vector<std::string> alphabet = CommonCG::Alphabet();
  std::set<std::string> done;
  for (const auto& row : cells)
    for (const LetterCellCG& c : row) {
      if (c.state != CommonCG::Hide) continue;
      std::string low = Common::Lower(c.letter);
      if (done.count(low)) continue;
      done.insert(low);
      const std::vector<std::string>& opts = c.optLst;
      std::set<std::string> distinct(opts.begin(), opts.end());
      int answers = static_cast<int>(std::count_if(
          opts.begin(), opts.end(), [&](const std::string& o) { return CommonCG::SameLetter(o, c.letter); }));
      if (opts.size() != CommonCG::OPTION_COUNT || distinct.size() != opts.size() || answers != 1) {
        faults.push_back("the options of \"" + c.letter + "\" do not hold the answer once among 16 letters");
        continue;
      }
      if (!c.cipherLetter.empty() && distinct.count(c.cipherLetter))
        faults.push_back("the options of \"" + c.letter + "\" offer its own cipher letter");
      auto answer = std::find_if(opts.begin(), opts.end(),
                                 [&](const std::string& o) { return CommonCG::SameLetter(o, c.letter); });
      CommonCG::FillLetter(cells, cols, c.letter, *answer);
    }
  for (size_t k = 0; k < alphabet.size(); ++k)
    if (k >= cipher.size() || cipher[k] == alphabet[k]) faults.push_back("the cipher maps a letter to itself");
  if (CommonCG::CountBlanks(cells) != 0 || !CommonCG::IsAllCorrect(cells))
    faults.push_back("filling every hidden letter from its options does not solve the quote");
  return faults;
}

std::vector<std::string> CheckLevel(const fs::path& root, const PackShape& pack, int level,
                                    const quotescg::Review& review, LevelFacts& facts) {
  std::vector<std::string> faults;
  std::string path = std::string("Data/CG/") + pack.name + "/lst_" + std::to_string(level);
  std::optional<std::string> raw = lt::ReadFile(root / (path + ".txt"));
  if (!raw) return {"missing file " + (root / (path + ".txt")).string()};
  if (raw->find('\r') != std::string::npos) faults.push_back("holds a carriage return");

  std::string fault;
  QuoteInfoCG quote = CommonCG::ReadQuoteLevel(path, &fault);
  if (!fault.empty()) {
    faults.push_back(fault);
    return faults;
  }
  std::vector<std::string> lines = Common::ReadAllLines(*raw);
  std::string package, place, id;
  if (quotescg::ParseSourceLine(lines[3], package, place)) id = quotescg::CandidateId(package, place);
  if (id.empty()) faults.push_back("line 3 does not name the quote's source and place");
  else if (!review.Keeps(id)) faults.push_back("its quote " + id + " is not kept by the review");
  if (auto it = review.topics.find(id); it != review.topics.end() && quote.topic != it->second)
    faults.push_back("its topic \"" + quote.topic + "\" is not the review's \"" + it->second + "\"");
  if (quote.topic.empty() || quote.author.empty()) faults.push_back("no topic or no author");
  if (std::string f = quotescg::TopicFault(quote.topic); !f.empty()) faults.push_back("the topic " + f);
  if (UnderDevilRules(package, quote.author))
    if (std::string f = quotescg::DevilFault(quote.content, package == quotescg::kDevilSource ? quote.topic : "");
        !f.empty())
      faults.push_back(f);
  facts.package = package;
  facts.author = quotescg::AuthorOfLine(quote.author, package);
  facts.words = quotescg::WordSet(quote.content);
  if (std::string f = quotescg::QuoteFault(quote.content, false); !f.empty()) faults.push_back("the quote " + f);

  // Hidden characters are letters in lower case, every letter given or hidden in all its places.
  std::map<char, std::set<std::string>> bitsOf;
  std::vector<std::string> words = CommonCG::WordsOf(quote.content);
  if (quote.codeStrLst.size() != words.size()) faults.push_back("the code line has more code strings than words");
  for (const std::string& code : quote.codeStrLst) {
    std::vector<std::string> pieces = Common::Split(code, '_');
    for (size_t k = 0; k + 1 < pieces.size(); k += 2) {
      if (pieces[k].size() != 1) continue;
      char ch = pieces[k][0];
      const std::string& bit = pieces[k + 1];
      if (!IsLetter(ch)) {
        if (bit != "1") faults.push_back(std::string("the character '") + ch + "' is hidden");
        continue;
      }
      if (bit == "0" && LowerOf(ch) != ch) faults.push_back(std::string("the hidden letter '") + ch + "' is a capital");
      bitsOf[LowerOf(ch)].insert(bit);
    }
  }
  for (const auto& [letter, bits] : bitsOf)
    if (bits.size() > 1) faults.push_back(std::string("the letter '") + letter + "' is given in some places only");

  Measure m = MeasureOf(quote);
  if (m.hiddenLetters < 1) faults.push_back("no letter is hidden");
  if (std::fabs(m.share() - pack.givenShare) > kShareTolerance + 1e-9)
    faults.push_back("gives " + std::to_string(static_cast<int>(std::lround(m.share() * 100))) +
                     "% of its letters, not about " +
                     std::to_string(static_cast<int>(std::lround(pack.givenShare * 100))) + "%");
  // The bands are cut from the kept quotes: each pack's quotes are no shorter than the pack before it holds
  // (checked over the whole set), and all of them within the quote rule's lengths.
  if (quote.content.size() < kPacks.front().minLength || quote.content.size() > kPacks.back().maxLength)
    faults.push_back("its length " + std::to_string(quote.content.size()) + " is outside " +
                     std::to_string(kPacks.front().minLength) + "-" + std::to_string(kPacks.back().maxLength));
  facts.length = quote.content.size();

  for (const auto& s : kScreens)
    if (std::string f = LayoutFault(quote, s[0], s[1]); !f.empty()) faults.push_back("the quote " + f);
  for (int seed = 1; seed <= kPlaySeeds; ++seed) {
    eng::Random::Seed(static_cast<uint32_t>(seed));
    std::vector<std::string> alphabet = CommonCG::Alphabet();
    std::vector<std::string> cipher = CommonCG::MakeCipherAlphabet(alphabet);
    LetterRowsCG cells;
    BoardLayoutCG lay = CommonCG::LayoutPasses(quote, CommonCG::FrameFor(750, 1334), alphabet, cipher, cells);
    std::vector<std::string> play = PlayFaults(cells, lay.cols, cipher);
    if (!play.empty()) {
      faults.push_back(play.front() + " (seed " + std::to_string(seed) + ")");
      break;
    }
  }
  for (char c : quote.content)
    if (IsLetter(c)) facts.key.push_back(LowerOf(c));
  facts.difficulty = m.difficulty();
  facts.share = m.share();
  return faults;
}

lt::CheckResult CheckCryptogram(const lt::CheckContext& ctx) {
  const int count = static_cast<int>(kPacks.size()) * kLevels;
  try {
    quotescg::UseSharedBlockList(&words::BlockList::Shipped(ctx.root));
  } catch (const std::exception& e) {
    std::cout << "cg: " << e.what() << "\n";
    lt::CheckResult r;
    r.levels = count;
    r.failed = count;
    return r;
  }
  std::optional<std::string> reviewText = lt::ReadFile(ReviewFile(ctx.root));
  quotescg::Review review = quotescg::ParseReview(reviewText.value_or(""));
  if (!reviewText) std::cout << "cg: no review file " << ReviewFile(ctx.root).string() << "\n";
  for (const std::string& f : review.faults) std::cout << "cg: quotes-review.txt: " << f << "\n";
  std::vector<LevelFacts> facts(static_cast<size_t>(count));
  auto faults = lt::CheckEach(count, ctx.jobs, [&](int k) {
    return CheckLevel(ctx.root, kPacks[static_cast<size_t>(k / kLevels)], k % kLevels, review,
                      facts[static_cast<size_t>(k)]);
  });
  auto nameOf = [](int k) {
    return std::string(kPacks[static_cast<size_t>(k / kLevels)].name) + "/lst_" + std::to_string(k % kLevels);
  };
  // Near-duplicates across every pack and source: the later level of a pair has the fault.
  int nearPairs = 0;
  for (int k = 0; k < count; ++k)
    for (int j = 0; j < k; ++j) {
      const LevelFacts &a = facts[static_cast<size_t>(j)], &b = facts[static_cast<size_t>(k)];
      if (a.key == b.key || !quotescg::NearDuplicate(a.words, b.words)) continue;
      ++nearPairs;
      faults[static_cast<size_t>(k)].push_back("shares most of its words with the quote of " + nameOf(j));
    }
  std::set<std::string> sources, authors;
  int scripture = 0;
  for (const LevelFacts& f : facts) {
    if (f.package.empty()) continue;
    sources.insert(f.package);
    authors.insert(f.author);
    scripture += f.package == quotescg::kBibleSource ? 1 : 0;
  }
  std::map<std::string, int> firstOf;
  int repeats = 0;
  for (int k = 0; k < count; ++k) {
    const LevelFacts& f = facts[static_cast<size_t>(k)];
    if (f.key.empty()) continue;
    auto [it, fresh] = firstOf.emplace(f.key, k);
    if (!fresh) {
      ++repeats;
      faults[static_cast<size_t>(k)].push_back("repeats the quote of " + nameOf(it->second));
    }
  }
  // A quote without letters has nothing to measure.
  std::vector<int> difficulty;
  for (const LevelFacts& f : facts) difficulty.push_back(f.key.empty() ? -1 : f.difficulty);
  lt::AddFallingDifficulty(faults, difficulty, kLevels);
  // The packs rise in length. The generator cuts them from the kept quotes in order of length and moves a quote
  // to a pack before its own only when the kept quotes run short (or it is its author's last), so no level is
  // shorter than the shortest quote of the packs before it, and each pack's median length is above theirs. The
  // levels longer than a later pack's shortest quote are counted.
  std::string lengths;
  std::vector<std::string> lengthFaults;
  std::vector<std::vector<size_t>> lengthsOf(kPacks.size());
  size_t shortestBefore = 0, medianBefore = 0;
  const char* shortestPack = "";
  const char* medianPack = "";
  for (size_t p = 0; p < kPacks.size(); ++p) {
    std::vector<size_t>& n = lengthsOf[p];
    for (int k = 0; k < kLevels; ++k) {
      size_t at = p * kLevels + static_cast<size_t>(k);
      size_t length = facts[at].length;
      if (length == 0) continue;
      n.push_back(length);
      if (p > 0 && length < shortestBefore)
        faults[at].push_back("its length " + std::to_string(length) + " is below the shortest quote of " +
                             shortestPack + ", " + std::to_string(shortestBefore));
    }
    std::sort(n.begin(), n.end());
    size_t median = n.empty() ? 0 : n[n.size() / 2];
    lengths += (p ? "/" : "") + (n.empty() ? std::string("-")
                                           : std::to_string(n.front()) + "-" + std::to_string(median) + "-" +
                                                 std::to_string(n.back()));
    if (n.empty()) continue;
    if (p > 0 && median <= medianBefore)
      lengthFaults.push_back("the median length of " + std::string(kPacks[p].name) + ", " + std::to_string(median) +
                             ", is not above " + medianPack + "'s, " + std::to_string(medianBefore));
    if (n.front() > shortestBefore) {
      shortestBefore = n.front();
      shortestPack = kPacks[p].name;
    }
    if (median > medianBefore) {
      medianBefore = median;
      medianPack = kPacks[p].name;
    }
  }
  int outOfOrder = 0;
  size_t shortestAfter = std::numeric_limits<size_t>::max();
  for (size_t p = kPacks.size(); p-- > 0;) {
    for (size_t n : lengthsOf[p]) outOfOrder += n > shortestAfter ? 1 : 0;
    if (!lengthsOf[p].empty()) shortestAfter = std::min(shortestAfter, lengthsOf[p].front());
  }
  std::vector<lt::PackFolder> folders;
  for (const PackShape& pack : kPacks) folders.push_back({pack.name, kLevels});
  lt::CheckResult total = lt::ReportPacks("cg", ctx.root / "Data" / "CG", folders, faults);
  std::string shares;
  for (size_t p = 0; p < kPacks.size(); ++p) {
    double sum = 0;
    for (int k = 0; k < kLevels; ++k) sum += facts[p * kLevels + static_cast<size_t>(k)].share;
    shares += (p ? "/" : "") + std::to_string(static_cast<int>(std::lround(100 * sum / kLevels)));
  }
  // The figures of the whole set: each one short of its bound is one more failure.
  std::vector<std::string> short_;
  if (!reviewText || !review.faults.empty()) short_.push_back("the review file does not read");
  if (static_cast<int>(sources.size()) < kMinSources)
    short_.push_back(std::to_string(sources.size()) + " sources, fewer than " + std::to_string(kMinSources));
  if (static_cast<int>(authors.size()) < kMinAuthors)
    short_.push_back(std::to_string(authors.size()) + " authors, fewer than " + std::to_string(kMinAuthors));
  if (scripture > kMaxScriptureLevels)
    short_.push_back(std::to_string(scripture) + " levels hold verses, more than " +
                     std::to_string(kMaxScriptureLevels));
  short_.insert(short_.end(), lengthFaults.begin(), lengthFaults.end());
  for (const std::string& s : short_) std::cout << "cg: " << s << "\n";
  total.failed += static_cast<int>(short_.size());
  char percent[16];
  std::snprintf(percent, sizeof percent, "%.1f", 100.0 * scripture / count);
  total.details = ", " + std::to_string(repeats) + " repeated quotes, " + std::to_string(nearPairs) +
                  " near-duplicate pairs, " + std::to_string(sources.size()) + " sources, " +
                  std::to_string(authors.size()) + " authors, " + std::to_string(scripture) + " verses (" + percent +
                  " %), given letters " + shares + " %, lengths (shortest-median-longest) " + lengths + ", " +
                  std::to_string(outOfOrder) + " levels longer than a later pack's shortest" +
                  (review.provisional ? ", review provisional" : "");
  return total;
}

}  // namespace

leveltool::LevelTool LevelToolCG() {
  lt::LevelTool t;
  t.name = "cg";
  t.defaultOut = "Data/CG";
  for (const lt::OptionSpec& spec : SourceOptions())
    if (spec.name != "seed") t.generateOptions.push_back(spec);
  t.generateOptions.push_back({"levels", lt::OptionSpec::Kind::Count, std::to_string(kLevels), "N"});
  t.generate = GenerateCryptogram;
  std::vector<lt::OptionSpec> pool = SourceOptions();
  pool.push_back({"root", lt::OptionSpec::Kind::Path, ".", "DIR"});
  pool.push_back({"out", lt::OptionSpec::Kind::Path, "/work/review/quotes", "DIR"});
  t.commands.push_back({"pool", "writes the candidate quotes for reading: batch-NN.tsv and README.txt in --out DIR",
                        pool,
                        WritePool});
  std::vector<lt::OptionSpec> review = SourceOptions();
  review.push_back({"root", lt::OptionSpec::Kind::Path, ".", "DIR"});
  review.push_back({"out", lt::OptionSpec::Kind::Path, "", "FILE"});
  review.push_back({"replace", lt::OptionSpec::Kind::Text, "", "FILE[,FILE...]"});
  t.commands.push_back({"review",
                        "writes quotes-review.txt (or --out FILE) from verdict files [FILE...], each candidate once, "
                        "the re-readings of --replace replacing the verdicts before them",
                        review, WriteReview});
  std::vector<lt::OptionSpec> rank = SourceOptions();
  rank.push_back({"root", lt::OptionSpec::Kind::Path, ".", "DIR"});
  rank.push_back({"replace", lt::OptionSpec::Kind::Text, "", "FILE[,FILE...]"});
  t.commands.push_back({"rank",
                        "prints the share of read citations kept among the best ranked, from verdict files "
                        "[FILE...] (and --replace FILE[,FILE...])",
                        rank, MeasureRank});
  t.check = CheckCryptogram;
  return t;
}
