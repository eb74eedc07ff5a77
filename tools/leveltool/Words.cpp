// The word library of the level tools: SCOWL's plain words and the block list by meaning (see Words.h).
#include "tools/leveltool/Words.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <unordered_map>

#include "tools/leveltool/BlockList.h"

namespace fs = std::filesystem;

namespace words {

namespace {

bool IsPlain(std::string_view w) {
  return !w.empty() && std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

}  // namespace

// --- SCOWL ---

std::vector<std::string> LoadScowl(int maxSize, const fs::path& dir) {
  static const int kSizes[] = {10, 20, 35, 40, 50, 55, 60, 70, 80, 95};
  std::vector<std::string> out;
  int listsRead = 0;
  for (int size : kSizes) {
    if (size > maxSize) break;
    for (const char* list : {"english-words.", "american-words."}) {
      std::ifstream in(dir / (list + std::to_string(size)), std::ios::binary);
      if (!in) continue;
      ++listsRead;
      std::string line;
      while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (IsPlain(line)) out.push_back(line);
      }
    }
  }
  if (listsRead == 0)
    throw std::runtime_error("no SCOWL word list of size " + std::to_string(maxSize) + " or lower in " +
                             dir.string() + " (install the package scowl)");
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// --- The block list ---

fs::path BlockListFile(const fs::path& sourceRoot) { return sourceRoot / "tools" / "leveltool" / "blocked-words.txt"; }

BlockList BlockList::FromWords(const std::vector<std::string>& words) {
  BlockList b;
  for (const std::string& w : words) b.words_.insert(w);
  return b;
}

BlockList BlockList::FromFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the block list " + file.string());
  BlockList b;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    b.words_.insert(line.substr(0, line.find_first_of(" \t")));
  }
  return b;
}

const BlockList& BlockList::Shipped(const fs::path& sourceRoot) {
  static std::mutex mu;
  static std::map<fs::path, BlockList> lists;
  std::lock_guard<std::mutex> lock(mu);
  fs::path file = BlockListFile(sourceRoot);
  auto it = lists.find(file);
  if (it == lists.end()) it = lists.emplace(file, FromFile(file)).first;
  return it->second;
}

bool BlockList::Blocks(std::string_view word) const { return !BlockedBy(word).empty(); }

std::string BlockList::BlockedBy(std::string_view word) const {
  std::string w(word);
  for (char& c : w)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  std::string found = BlockedByOnce(w);
  // The plural of an -ing form: "bombings" (not any plural of a plural: "brass" is no form of "bras").
  if (found.empty() && w.size() > 6 && w.compare(w.size() - 4, 4, "ings") == 0)
    found = BlockedByOnce(w.substr(0, w.size() - 1));
  return found;
}

std::string BlockList::BlockedByOnce(const std::string& w) const {
  std::string found;
  auto has = [&](const std::string& s) {
    if (found.empty() && Has(s)) found = s;
    return !found.empty();
  };
  if (has(w) || has(w + "s")) return found;
  auto ends = [&](std::string_view tail) {
    return w.size() > tail.size() + 1 && std::string_view(w).substr(w.size() - tail.size()) == tail;
  };
  auto stem = [&](size_t cut, std::string_view add = {}) { return w.substr(0, w.size() - cut) + std::string(add); };
  // A doubled consonant before the ending ("sinned", "gunning") stands for the single one.
  auto undoubled = [&](const std::string& s) {
    size_t n = s.size();
    return n >= 3 && s[n - 1] == s[n - 2] && std::string_view("aeiou").find(s[n - 1]) == std::string_view::npos &&
           has(s.substr(0, n - 1));
  };
  if (ends("s") && has(stem(1))) return found;
  if (ends("es") && has(stem(2))) return found;
  if (ends("ies") && has(stem(3, "y"))) return found;
  if (ends("ied") && has(stem(3, "y"))) return found;
  if (ends("ed") && (has(stem(2)) || has(stem(1)) || undoubled(stem(2)))) return found;
  if (ends("ing") && (has(stem(3)) || has(stem(3, "e")) || undoubled(stem(3)))) return found;
  if (w.size() >= 5 && w.compare(w.size() - 4, 4, "ying") == 0 && has(stem(4, "ie"))) return found;
  if (ends("men") && has(stem(3, "man"))) return found;
  return found;
}

std::vector<BlockedWord> ListedForWords(const std::vector<BlockedWord>& derived, const std::vector<std::string>& words,
                                        const std::set<std::string>& always, const std::set<std::string>& lemmas) {
  std::vector<std::string> all;
  for (const BlockedWord& b : derived) all.push_back(b.word);
  BlockList list = BlockList::FromWords(all);
  std::set<std::string> needed(always.begin(), always.end());
  for (const std::string& w : words) {
    std::string by = list.BlockedBy(w);
    if (by.empty()) continue;
    if (by != w && !std::binary_search(words.begin(), words.end(), by)) {
      // An inflection of a word the lists lack counts only when WordNet reads w no other way: "cums" needs "cum",
      // but "gas" is a word of its own and "spikes" the plural of "spike", not forms of "ga" and "spik".
      if (lemmas.count(w)) continue;
      bool other = false;
      for (size_t cut = 1; cut <= 3 && cut < w.size(); ++cut)
        for (const char* add : {"", "e", "y"}) {
          std::string stem = w.substr(0, w.size() - cut) + add;
          other = other || (stem != by && stem.size() >= by.size() && lemmas.count(stem));
        }
      if (other) continue;
    }
    needed.insert(by);
  }
  std::vector<BlockedWord> out;
  for (const BlockedWord& b : derived)
    if (needed.count(b.word)) out.push_back(b);
  return out;
}

// --- WordNet ---

const std::vector<BlockedRoot>& BlockedRoots() {
  static const std::vector<BlockedRoot> roots{
      {"drug_of_abuse", 'n', 1, "drugs"},
      {"narcotic", 'n', 1, "drugs"},
      {"hallucinogen", 'n', 1, "drugs"},
      {"tobacco", 'n', 1, "drugs"},
      {"cigarette", 'n', 1, "drugs"},
      {"alcohol", 'n', 1, "alcoholic drinks"},
      {"barroom", 'n', 1, "alcoholic drinks"},
      {"tavern", 'n', 1, "alcoholic drinks"},
      {"brewery", 'n', 1, "alcoholic drinks"},
      {"distillery", 'n', 1, "alcoholic drinks"},
      {"drunkenness", 'n', 1, "alcoholic drinks"},
      {"drunkenness", 'n', 2, "alcoholic drinks"},
      {"drunkenness", 'n', 3, "alcoholic drinks"},
      {"drunkard", 'n', 1, "alcoholic drinks"},
      {"intoxicate", 'v', 2, "alcoholic drinks"},
      {"intoxicated", 'a', 1, "alcoholic drinks"},
      {"weapon", 'n', 1, "weapons and explosives"},
      {"explosive", 'n', 1, "weapons and explosives"},
      {"explosive_device", 'n', 1, "weapons and explosives"},
      {"ammunition", 'n', 1, "weapons and explosives"},
      {"death", 'n', 1, "death and corpses"},
      {"death", 'n', 2, "death and corpses"},
      {"death", 'n', 3, "death and corpses"},
      {"death", 'n', 5, "death and corpses"},
      {"death", 'n', 6, "death and corpses"},
      {"death", 'n', 8, "death and corpses"},
      {"corpse", 'n', 1, "death and corpses"},
      {"killing", 'n', 1, "death and corpses"},
      {"killing", 'n', 2, "death and corpses"},
      {"suicide", 'n', 1, "death and corpses"},
      {"execution", 'n', 1, "death and corpses"},
      {"homicide", 'n', 1, "death and corpses"},
      {"funeral", 'n', 1, "death and corpses"},
      {"burial", 'n', 1, "death and corpses"},
      {"grave", 'n', 2, "death and corpses"},
      {"kill", 'v', 1, "death and corpses"},
      {"die", 'v', 1, "death and corpses"},
      {"murder", 'v', 1, "death and corpses"},
      {"dead", 'a', 1, "death and corpses"},
      {"dead", 'n', 1, "death and corpses"},
      {"killer", 'n', 1, "death and corpses"},
      {"torture", 'n', 5, "violence"},
      {"slaughter", 'n', 3, "violence"},
      {"bloodshed", 'n', 1, "violence"},
      {"bloody", 'a', 1, "violence"},
      {"excretion", 'n', 1, "excrement and sanitation"},
      {"excretion", 'n', 2, "excrement and sanitation"},
      {"defecation", 'n', 1, "excrement and sanitation"},
      {"urination", 'n', 1, "excrement and sanitation"},
      {"toilet", 'n', 1, "excrement and sanitation"},
      {"toilet", 'n', 2, "excrement and sanitation"},
      {"sewage", 'n', 1, "excrement and sanitation"},
      {"defecate", 'v', 1, "excrement and sanitation"},
      {"urinate", 'v', 1, "excrement and sanitation"},
      {"genitalia", 'n', 1, "sexual and excretory body parts"},
      {"reproductive_organ", 'n', 1, "sexual and excretory body parts"},
      {"buttocks", 'n', 1, "sexual and excretory body parts"},
      {"anus", 'n', 1, "sexual and excretory body parts"},
      {"rectum", 'n', 1, "sexual and excretory body parts"},
      {"breast", 'n', 2, "sexual and excretory body parts"},
      {"sexual_activity", 'n', 1, "sexual and excretory body parts"},
      {"prostitute", 'n', 1, "sexual and excretory body parts"},
      {"copulate", 'v', 1, "sexual and excretory body parts"},
      {"rape", 'v', 1, "sexual and excretory body parts"},
      {"rape", 'n', 1, "sexual and excretory body parts"},
      {"sex", 'n', 3, "sexual and excretory body parts"},
      {"lust", 'n', 1, "sexual and excretory body parts"},
      {"sex", 'v', 1, "sexual and excretory body parts"},
      {"sexy", 'a', 1, "sexual and excretory body parts"},
      {"semen", 'n', 1, "sexual and excretory body parts"},
      {"lingerie", 'n', 1, "sexual and excretory body parts"},
      {"mucus", 'n', 1, "excrement and sanitation"},
      {"vomit", 'v', 1, "excrement and sanitation"},
      {"simpleton", 'n', 1, "insults"},
      {"fatso", 'n', 1, "insults"},
      {"poison", 'n', 1, "poisons"},
      {"toxin", 'n', 1, "poisons"},
      {"crime", 'n', 1, "crime and criminals"},
      {"criminal", 'n', 1, "crime and criminals"},
      {"prison", 'n', 1, "crime and criminals"},
      {"kidnap", 'v', 1, "crime and criminals"},
  };
  return roots;
}

const std::vector<BlockedRoot>& BlockedUsages() {
  static const std::vector<BlockedRoot> usages{
      {"ethnic_slur", 'n', 1, "slurs and offensive terms"},
      {"vulgarism", 'n', 1, "slurs and offensive terms"},
      {"disparagement", 'n', 1, "slurs and offensive terms"},
  };
  return usages;
}

namespace {

// One WordNet pointer: its symbol ("@" hypernym, "+" derivation, "\\" pertainym, "&" similar to, ";u" usage
// domain), its target synset, and the members of the two synsets it joins.
struct Pointer {
  std::string symbol;
  std::string synset;
  char pos;
  int source;  // member of the source synset, 1-based; 0: the whole synset
  int target;  // member of the target synset, 1-based; 0: the whole synset
};
struct Synset {
  char type = 'n';                   // n, v, a (head adjective), s (satellite adjective), r
  std::vector<std::string> members;  // lemmas in the file's order, lower case, without adjective markers
  std::vector<Pointer> pointers;
  std::string gloss;
};
struct Lemma {
  std::vector<std::string> senses;  // offsets, most frequent first
  int tagged = 0;                   // senses with a tagged use in WordNet's corpus
};
struct PartOfSpeech {
  char pos = 'n';
  std::unordered_map<std::string, Synset> synsets;
  std::map<std::string, Lemma> lemmas;
};

std::string Lower(std::string w) {
  for (char& c : w)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return w;
}

PartOfSpeech ReadPart(const fs::path& dir, const std::string& name) {
  PartOfSpeech part;
  part.pos = name == "verb" ? 'v' : name == "adj" ? 'a' : name == "adv" ? 'r' : 'n';
  {
    std::ifstream in(dir / ("data." + name), std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + (dir / ("data." + name)).string() + " (install wordnet-base)");
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == ' ') continue;
      std::istringstream ls(line.substr(0, line.find(" | ")));
      std::string offset, lex, type, wordCountHex;
      ls >> offset >> lex >> type >> wordCountHex;
      int wordCount = std::stoi(wordCountHex, nullptr, 16);
      Synset s;
      s.type = type.empty() ? 'n' : type[0];
      for (int k = 0; k < wordCount; ++k) {
        std::string w, id;
        ls >> w >> id;
        s.members.push_back(Lower(w.substr(0, w.find('('))));
      }
      int pointers = 0;
      ls >> pointers;
      for (int k = 0; k < pointers; ++k) {
        std::string sym, target, pos, st;
        ls >> sym >> target >> pos >> st;
        int source = st.size() == 4 ? std::stoi(st.substr(0, 2), nullptr, 16) : 0;
        int targetMember = st.size() == 4 ? std::stoi(st.substr(2, 2), nullptr, 16) : 0;
        s.pointers.push_back({sym, target, pos.empty() ? 'n' : (pos[0] == 's' ? 'a' : pos[0]), source, targetMember});
      }
      size_t bar = line.find(" | ");
      if (bar != std::string::npos) s.gloss = line.substr(bar + 3);
      while (!s.gloss.empty() && (s.gloss.back() == ' ' || s.gloss.back() == '\r')) s.gloss.pop_back();
      part.synsets.emplace(offset, std::move(s));
    }
  }
  std::ifstream in(dir / ("index." + name), std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + (dir / ("index." + name)).string() + " (install wordnet-base)");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == ' ') continue;
    std::istringstream ls(line);
    std::string lemma, pos;
    int synsetCount = 0, pointerCount = 0;
    ls >> lemma >> pos >> synsetCount >> pointerCount;
    for (int k = 0; k < pointerCount; ++k) {
      std::string sym;
      ls >> sym;
    }
    int senseCount = 0;
    Lemma l;
    ls >> senseCount >> l.tagged;
    for (int k = 0; k < synsetCount; ++k) {
      std::string offset;
      ls >> offset;
      l.senses.push_back(offset);
    }
    part.lemmas.emplace(lemma, std::move(l));
  }
  return part;
}

const std::string& ResolveRoot(const PartOfSpeech& part, const BlockedRoot& root) {
  auto it = part.lemmas.find(root.lemma);
  if (it == part.lemmas.end() || root.sense < 1 || root.sense > static_cast<int>(it->second.senses.size()))
    throw std::runtime_error(std::string("WordNet has no sense ") + std::to_string(root.sense) + " of \"" +
                             root.lemma + "\" (" + root.pos + ")");
  return it->second.senses[static_cast<size_t>(root.sense - 1)];
}

constexpr const char* kParts[4] = {"noun", "verb", "adj", "adv"};
size_t PartIndex(char pos) { return pos == 'v' ? 1 : pos == 'a' || pos == 's' ? 2 : pos == 'r' ? 3 : 0; }

// Every count of WordNet's tagged uses (cntlist.rev): fn(the lemma lower-cased, the sense key's part-of-speech
// digit, or '\0' when the key has none, the count). Throws std::runtime_error when the file cannot be read.
void ForEachTaggedUse(const fs::path& dir, const std::function<void(const std::string&, char, long)>& fn) {
  std::ifstream counts(dir / "cntlist.rev", std::ios::binary);
  if (!counts) throw std::runtime_error("cannot read " + (dir / "cntlist.rev").string() + " (install wordnet-base)");
  std::string key;
  int sense = 0;
  long count = 0;
  while (counts >> key >> sense >> count) {
    size_t pct = key.find('%');
    if (pct == std::string::npos) continue;
    fn(Lower(key.substr(0, pct)), pct + 1 < key.size() ? key[pct + 1] : '\0', count);
  }
}

// The bases of the irregular forms in WordNet's exception lists named (noun.exc, ...): form -> base forms, added to
// out. A list that cannot be read adds nothing.
void ReadIrregularForms(const fs::path& dir, std::initializer_list<const char*> lists,
                        std::map<std::string, std::vector<std::string>>& out) {
  for (const char* exc : lists) {
    std::ifstream in(dir / exc, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream ls(line);
      std::string form, base;
      ls >> form;
      while (ls >> base) out[form].push_back(base);
    }
  }
}

struct WordNet {
  std::array<PartOfSpeech, 4> parts;
  // Tagged uses of a lemma in each part of speech (cntlist.rev), the weight of that part for the lemma.
  std::unordered_map<std::string, std::array<long, 4>> uses;
  // Irregular inflections (noun.exc, verb.exc, adj.exc): form -> base forms.
  std::map<std::string, std::vector<std::string>> irregular;

  explicit WordNet(const fs::path& dir) {
    for (size_t k = 0; k < 4; ++k) parts[k] = ReadPart(dir, kParts[k]);
    ForEachTaggedUse(dir, [&](const std::string& lemma, char type, long count) {
      if (type == '\0') return;
      size_t part = type == '2' ? 1 : type == '3' || type == '5' ? 2 : type == '4' ? 3 : 0;
      uses[lemma][part] += count;
    });
    ReadIrregularForms(dir, {"noun.exc", "verb.exc", "adj.exc"}, irregular);
  }
  const PartOfSpeech& Of(char pos) const { return parts[PartIndex(pos)]; }
};

// Which senses the rule blocks, part of speech by part of speech. A blocked sense answers with its reason (the
// root or usage domain reached: "alcoholic drinks: drunkard n 1"), a kept one with an empty string.
class SenseRule {
public:
  explicit SenseRule(const WordNet& wn) : wn_(wn) {
    auto name = [](const BlockedRoot& r) {
      return std::string(r.category) + ": " + r.lemma + " " + r.pos + " " + std::to_string(r.sense);
    };
    for (const BlockedRoot& r : BlockedRoots()) roots_[PartIndex(r.pos)][ResolveRoot(wn.Of(r.pos), r)] = name(r);
    for (const BlockedRoot& u : BlockedUsages()) usages_[ResolveRoot(wn.Of('n'), u)] = name(u);
  }

  // Whether the synset at offset in part of speech pos is blocked for every member: nouns and verbs through their
  // hypernyms, adjectives through their own root or, for a satellite, its head's; any synset through a usage mark.
  const std::string& SynsetBlocked(char pos, const std::string& offset) {
    size_t p = PartIndex(pos);
    auto m = memo_[p].find(offset);
    if (m != memo_[p].end()) return m->second;
    memo_[p][offset] = "";  // WordNet's graphs have no cycles; the mark stops one if a file had it
    std::string why;
    if (auto r = roots_[p].find(offset); r != roots_[p].end()) why = r->second;
    const auto& synsets = wn_.parts[p].synsets;
    auto s = synsets.find(offset);
    if (why.empty() && s != synsets.end())
      for (const Pointer& ptr : s->second.pointers) {
        if (!why.empty()) break;
        if (ptr.symbol == ";u" && ptr.pos == 'n') {
          if (auto u = usages_.find(ptr.synset); u != usages_.end()) why = u->second;
        } else if (ptr.symbol == "@" && p < 2 && ptr.pos == pos) {
          why = SynsetBlocked(pos, ptr.synset);
        } else if (ptr.symbol == "&" && p == 2 && s->second.type == 's') {
          why = SynsetBlocked('a', ptr.synset);
        }
      }
    return memo_[p][offset] = why;
  }

  // Whether the sense of lemma in that synset is blocked: the synset, or for adjectives and adverbs a derivation
  // ("+") or pertainym ("\") pointer of the lemma (or of the whole synset) that reaches a blocked synset whose word
  // is itself blocked in its part of speech (wordBlocked(pos, word)): an adjective through a noun or verb, an adverb
  // through an adjective. "sexy" goes with "sex", "automatic" stays beside the firearm sense of the rare noun.
  std::string SenseBlocked(char pos, const std::string& offset, const std::string& lemma,
                           const std::function<bool(char, const std::string&)>& wordBlocked) {
    std::string why = SynsetBlocked(pos, offset);
    size_t p = PartIndex(pos);
    if (!why.empty() || p < 2) return why;
    const auto& synsets = wn_.parts[p].synsets;
    auto s = synsets.find(offset);
    if (s == synsets.end()) return why;
    const std::vector<std::string>& members = s->second.members;
    auto at = std::find(members.begin(), members.end(), lemma);
    int index = at == members.end() ? -1 : static_cast<int>(at - members.begin()) + 1;
    for (const Pointer& ptr : s->second.pointers) {
      if ((ptr.symbol != "+" && ptr.symbol != "\\") || (ptr.source != 0 && ptr.source != index)) continue;
      if (p == 3 ? ptr.pos != 'a' : ptr.pos != 'n' && ptr.pos != 'v') continue;
      const auto& targets = wn_.Of(ptr.pos).synsets;
      auto t = targets.find(ptr.synset);
      if (t == targets.end() || ptr.target < 1 || ptr.target > static_cast<int>(t->second.members.size())) continue;
      const std::string& word = t->second.members[static_cast<size_t>(ptr.target - 1)];
      why = ptr.pos == 'a' ? SenseBlocked('a', ptr.synset, word, wordBlocked) : SynsetBlocked(ptr.pos, ptr.synset);
      if (!why.empty() && wordBlocked(ptr.pos, word)) return why;
      why.clear();
    }
    return why;
  }

private:
  const WordNet& wn_;
  std::array<std::map<std::string, std::string>, 4> roots_;
  std::map<std::string, std::string> usages_;
  std::array<std::unordered_map<std::string, std::string>, 4> memo_;
};

// The verbs of WordNet that w is a regular -ed or -ing form of ("soaked": soak; "dying": dye and die).
std::vector<std::string> VerbsOfParticiple(const std::string& w, const PartOfSpeech& verbs) {
  auto ends = [&](std::string_view tail) {
    return w.size() > tail.size() + 1 && std::string_view(w).substr(w.size() - tail.size()) == tail;
  };
  std::vector<std::string> stems;
  if (ends("ed")) stems = {w.substr(0, w.size() - 2), w.substr(0, w.size() - 1), w.substr(0, w.size() - 3)};
  if (ends("ied")) stems.push_back(w.substr(0, w.size() - 3) + "y");
  if (ends("ing")) stems = {w.substr(0, w.size() - 3), w.substr(0, w.size() - 3) + "e", w.substr(0, w.size() - 4)};
  if (ends("ying")) stems.push_back(w.substr(0, w.size() - 4) + "ie");
  std::vector<std::string> out;
  for (const std::string& v : stems)
    if (v.size() >= 2 && verbs.lemmas.count(v)) out.push_back(v);
  return out;
}

// Tagged uses below which WordNet's counts do not tell one part of speech of a word from another.
constexpr long kFewUses = 5;

}  // namespace

std::vector<BlockedWord> DeriveBlocked(const fs::path& wordnetDir) {
  WordNet wn(wordnetDir);
  SenseRule rule(wn);
  const std::set<std::string>& keep = levels::KeepList();
  // Every plain lemma with, per part of speech, the reason the rule blocks it there (empty: kept).
  std::map<std::string, std::array<std::string, 4>> blockedIn;
  // Whether a part of speech speaks for the word: its tagged uses are at least a quarter of those of the word's most
  // used part, or that part has fewer than kFewUses (too few to tell). "come" is not blocked for a rare noun sense,
  // "slain" is blocked as an adjective beside one tagged use as a noun.
  auto speaks = [&](const std::string& lemma, size_t p) {
    std::array<long, 4> uses{};
    if (auto u = wn.uses.find(lemma); u != wn.uses.end()) uses = u->second;
    long most = *std::max_element(uses.begin(), uses.end());
    return uses[p] * 4 >= most || most < kFewUses;
  };
  // The word's reason from the parts of speech up to last, empty when none of them blocks it.
  auto verdict = [&](const std::string& lemma, size_t last) -> std::string {
    auto b = blockedIn.find(lemma);
    if (b == blockedIn.end()) return "";
    for (size_t p = 0; p <= last; ++p) {
      if (b->second[p].empty() || !speaks(lemma, p)) continue;
      // An adjective that is a form of a verb the rule keeps reads as the verb ("soaked", "smashed"), and so does a
      // noun in -ing ("kissing", "hanging").
      if (p >= 2 || (p == 0 && lemma.size() > 4 && lemma.compare(lemma.size() - 3, 3, "ing") == 0)) {
        std::vector<std::string> verbs = VerbsOfParticiple(lemma, wn.parts[1]);
        if (!verbs.empty() && std::none_of(verbs.begin(), verbs.end(), [&](const std::string& v) {
              auto vb = blockedIn.find(v);
              return (vb != blockedIn.end() && !vb->second[1].empty()) || levels::BlockList().count(v);
            }))
          continue;
      }
      return b->second[p];
    }
    return "";
  };
  // Nouns and verbs first: an adjective or adverb pointer to them asks whether their word is blocked.
  auto wordBlocked = [&](char pos, const std::string& word) {
    if (pos != 'a') return !verdict(word, 1).empty();
    auto b = blockedIn.find(word);
    return b != blockedIn.end() && !b->second[2].empty() && speaks(word, 2);
  };
  for (size_t p = 0; p < 4; ++p) {
    const PartOfSpeech& part = wn.parts[p];
    for (const auto& [lemma, l] : part.lemmas) {
      if (!IsPlain(lemma) || l.senses.empty()) continue;
      std::string why = rule.SenseBlocked(part.pos, l.senses.front(), lemma, wordBlocked);
      for (size_t k = 1; why.empty() && l.tagged == 0 && k < l.senses.size(); ++k)
        why = rule.SenseBlocked(part.pos, l.senses[k], lemma, wordBlocked);
      blockedIn[lemma][p] = why;
    }
  }
  std::map<std::string, std::string> out;
  for (const auto& [lemma, parts] : blockedIn)
    if (!keep.count(lemma))
      if (std::string why = verdict(lemma, 3); !why.empty()) out[lemma] = why;
  for (const std::string& w : levels::BlockList())
    if (IsPlain(w)) out[w] = "hand list";
  // The forms of a blocked word that the checker's inflection rule does not reach, unless WordNet knows the form as
  // a word of its own: irregular forms from the exception lists ("slain" of "slay", "vaginae"), and the regular
  // comparison of a blocked adjective ("nuder", "deadest").
  std::map<std::string, std::string> forms;
  for (const auto& [form, bases] : wn.irregular)
    for (const std::string& base : bases)
      if (out.count(base)) forms.emplace(form, base);
  for (const auto& [w, why] : out) {
    if (!wn.parts[2].lemmas.count(w) || w.size() < 3) continue;
    // Every spelling a comparison might take ("nuder", "tipsier", "stupider", "hotter"): only those SCOWL has are
    // ever written to the file.
    char last = w.back();
    std::vector<std::string> stems{w, w + last};
    if (last == 'e') stems.push_back(w.substr(0, w.size() - 1));
    if (last == 'y') stems.push_back(w.substr(0, w.size() - 1) + "i");
    for (const std::string& stem : stems)
      for (const char* end : {"er", "est"}) forms.emplace(stem + end, w);
  }
  for (const auto& [form, base] : forms)
    if (IsPlain(form) && !blockedIn.count(form) && !keep.count(form) && !out.count(form))
      out[form] = "form of " + base;
  std::vector<BlockedWord> list;
  for (auto& [w, why] : out) list.push_back({w, why});
  return list;
}

std::vector<std::string> DeriveBlockedWords(const fs::path& wordnetDir) {
  std::vector<std::string> words;
  for (const BlockedWord& b : DeriveBlocked(wordnetDir)) words.push_back(b.word);
  return words;
}

std::set<std::string> WordNetLemmas(const fs::path& wordnetDir) {
  std::set<std::string> out;
  for (const char* part : kParts) {
    std::ifstream in(wordnetDir / ("index." + std::string(part)), std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + (wordnetDir / ("index." + std::string(part))).string() +
                                      " (install wordnet-base)");
    std::string line;
    while (std::getline(in, line))
      if (!line.empty() && line[0] != ' ') out.insert(line.substr(0, line.find(' ')));
  }
  return out;
}

// --- Odd words ---

fs::path OddWordsFile(const fs::path& sourceRoot) { return sourceRoot / "tools" / "leveltool" / "odd-words.txt"; }

namespace {

// A committed word list, read once a process: a missing file reads as empty unless it is required, when it throws
// std::runtime_error naming what it is.
const std::set<std::string, std::less<>>& CachedList(const fs::path& file, const char* requiredAs) {
  static std::mutex mu;
  static std::map<fs::path, std::set<std::string, std::less<>>> lists;
  std::lock_guard<std::mutex> lock(mu);
  auto it = lists.find(file);
  if (it == lists.end()) {
    if (requiredAs && !fs::exists(file)) throw std::runtime_error(std::string("cannot read the ") + requiredAs + " " + file.string());
    it = lists.emplace(file, BlockList::FromFile(file).Listed()).first;
  }
  return it->second;
}

}  // namespace

const std::set<std::string, std::less<>>& ShippedOddWords(const fs::path& sourceRoot) {
  return CachedList(OddWordsFile(sourceRoot), nullptr);
}

namespace {

// Whether WordNet knows w: as a lemma of some part of speech, an irregular form in its exception lists, or a
// regular form of a lemma of the part of speech the ending belongs to (the detachment rules of WordNet's own
// morphology, with -ied, -ier, -iest and a doubled last consonant added).
bool KnownToWordNet(const std::string& w, const WordNet& wn) {
  auto lemma = [&](size_t part, const std::string& base) { return wn.parts[part].lemmas.count(base) > 0; };
  for (size_t p = 0; p < 4; ++p)
    if (lemma(p, w)) return true;
  if (auto e = wn.irregular.find(w); e != wn.irregular.end())
    for (const std::string& base : e->second)
      for (size_t p = 0; p < 3; ++p)
        if (lemma(p, base)) return true;
  return IsRegularForm(w, lemma);
}

// The vowel groups of w, a final silent -e not counted: "savage" 2, "remote" 2, "tired" 2, "apt" 1.
int Syllables(const std::string& w) {
  int n = 0;
  bool inVowel = false;
  for (char c : w) {
    bool v = std::string_view("aeiouy").find(c) != std::string_view::npos;
    if (v && !inVowel) ++n;
    inVowel = v;
  }
  if (n > 1 && w.size() > 2 && w.back() == 'e' && w[w.size() - 2] != 'l' && w[w.size() - 2] != 'e' &&
      w[w.size() - 2] != 'y')
    --n;
  return n;
}

// The adjective w is the -er or -est form of when that adjective has two or more syllables and none of the endings
// that take -er in English (-y, -ow, -le, -er, -ure): "savager", "remotest", "tireder" (not "happier", "narrower",
// "simpler"); empty otherwise, and when w is a WordNet lemma of its own.
std::string LongComparedAdjective(const std::string& w, const WordNet& wn) {
  for (size_t p = 0; p < 4; ++p)
    if (wn.parts[p].lemmas.count(w)) return "";
  const auto& adjectives = wn.parts[2].lemmas;
  for (const char* tail : {"est", "er"}) {
    size_t n = std::strlen(tail);
    if (w.size() < n + 3 || w.compare(w.size() - n, n, tail) != 0) continue;
    std::string stem = w.substr(0, w.size() - n);
    std::vector<std::string> bases{stem, stem + "e"};
    if (stem.back() == 'i') bases.push_back(stem.substr(0, stem.size() - 1) + "y");
    if (stem.size() >= 3 && stem.back() == stem[stem.size() - 2]) bases.push_back(stem.substr(0, stem.size() - 1));
    for (const std::string& base : bases) {
      if (!adjectives.count(base)) continue;
      auto endsWith = [&](std::string_view e) {
        return base.size() >= e.size() && base.compare(base.size() - e.size(), e.size(), e) == 0;
      };
      bool takesEr = endsWith("y") || endsWith("ow") || endsWith("le") || endsWith("er") || endsWith("ure");
      return Syllables(base) >= 2 && !takesEr ? base : "";
    }
  }
  return "";
}

}  // namespace

std::vector<BlockedWord> DeriveOddWords(const fs::path& scowlDir, const fs::path& wordnetDir) {
  WordNet wn(wordnetDir);
  std::vector<std::string> common = LoadScowl(20, scowlDir);
  std::map<std::string, std::string> out;
  for (const std::string& w : LoadScowl(35, scowlDir)) {
    if (std::binary_search(common.begin(), common.end(), w) || levels::KnownWords().count(w)) continue;
    if (!KnownToWordNet(w, wn)) out[w] = "unknown to WordNet";
    else if (std::string adjective = LongComparedAdjective(w, wn); !adjective.empty())
      out[w] = "-er/-est of " + adjective;
  }
  for (const std::string& w : levels::OddList()) out[w] = "hand list";
  std::vector<BlockedWord> list;
  for (auto& [w, why] : out) list.push_back({w, why});
  return list;
}

std::string OddWordsFileText(const std::vector<BlockedWord>& odd) {
  std::ostringstream o;
  o << "# Words the word modes never draw although SCOWL's lists of size 35 or lower have them: forms and words a\n"
       "# general player does not know or would not call a word. Shared by every generator that draws from SCOWL (the\n"
       "# crossword filler of fill-in and codeword) and by their checkers, which fail a level that holds one. Made by\n"
       "# `levelgen fi oddwords`; do not edit by hand: change the hand lists in tools/leveltool/BlockList.h and run it\n"
       "# again. Each word is matched as it stands (no inflections: \"hes\" is odd, \"he\" is not).\n"
       "#\n"
       "# Sources: SCOWL (package scowl, english-words and american-words of sizes 10 to 35), WordNet 3.0 (package\n"
       "# wordnet-base: the index files of nouns, verbs, adjectives and adverbs, noun.exc, verb.exc, adj.exc), and the\n"
       "# hand lists of tools/leveltool/BlockList.h.\n"
       "#\n"
       "# Rule:\n"
       "#   a word of SCOWL's size 35 that is not in its lists of size 20 or lower is odd when WordNet does not know it:\n"
       "#   it is no lemma of any part of speech, no irregular form of one in the exception lists, and no regular form\n"
       "#   of a lemma of the part of speech its ending belongs to (nouns -s, -es, -ies, -men; verbs -s, -es, -ed, -ied,\n"
       "#   -ing; adjectives -er, -est, -ier, -iest; a doubled last consonant before an ending). This takes nouns made\n"
       "#   verbs (\"oared\", \"saunaed\"), plurals of words that have none (\"shes\", \"hims\", \"whats\"), slang spellings\n"
       "#   (\"gonna\") and crossword fill (\"eke\", \"qua\", \"wot\"); the common words WordNet lacks (\"the\", \"with\") are in\n"
       "#   the lists of size 20 and stay;\n"
       "#   such a word is odd too when it is the -er or -est form of an adjective of two or more syllables that ends\n"
       "#   in none of -y, -ow, -le, -er, -ure (English says \"more savage\", not \"savager\"), and is no WordNet lemma;\n"
       "#   the known-words list (levels::KnownWords: everyday words WordNet lacks, \"ouch\", \"crunchy\") is never odd;\n"
       "#   the odd list (levels::OddList: plurals of pronouns and letters, Greek letters, archaic words and\n"
       "#   crossword fill that WordNet does know, \"hes\", \"thy\", \"chi\") is always odd.\n";
  o << "# Known words:";
  for (const std::string& w : levels::KnownWords()) o << " " << w;
  o << "\n#\n# " << odd.size() << " words:\n";
  for (const BlockedWord& b : odd) {
    std::string w = b.word;
    if (w.size() < 16) w.resize(16, ' ');
    o << w << " # " << b.reason << "\n";
  }
  return o.str();
}

std::string BlockListFileText(const std::vector<BlockedWord>& blocked, const fs::path& wordnetDir,
                              const std::string& filterNote) {
  WordNet wn(wordnetDir);
  std::ostringstream o;
  o << "# Words no level of a word mode may hold: one block list by meaning, shared by every generator (which never\n"
       "# draws these words) and every checker (which fails a level that holds one). Made by `levelgen fi blocklist`;\n"
       "# do not edit by hand: change the roots, the hand list or the keep list in the tools and run it again.\n"
       "#\n"
       "# Sources: WordNet 3.0 (Debian package wordnet-base, /usr/share/wordnet: index and data files of nouns, verbs,\n"
       "# adjectives and adverbs, cntlist.rev for tagged uses, noun.exc, verb.exc and adj.exc for irregular forms) and\n"
       "# the hand list of tools/leveltool/BlockList.h (profanity, slurs, insults, bodily and sexual terms, drink).\n"
       "#\n"
       "# Rule, sense by sense:\n"
       "#   a noun or verb sense is blocked when its synset or a synset of its hypernym closure (not through instance\n"
       "#   hypernyms, which tie names to their class) is one of the roots below;\n"
       "#   an adjective sense is blocked when its synset is a root below or, for a satellite, its head adjective is,\n"
       "#   or when a derivation (\"+\") or pertainym (\"\\\") pointer of the word reaches a blocked noun or verb synset\n"
       "#   whose word is blocked as a noun or verb by this rule (\"sexy\" from \"sex\", \"tipsy\" from \"drunkenness\";\n"
       "#   not \"automatic\", whose noun is read as the adjective first);\n"
       "#   an adverb sense is blocked the same way through its pertainym pointer to a blocked adjective;\n"
       "#   a sense of any part of speech is blocked when WordNet marks it with one of the usage domains below.\n"
       "# Rule, word by word:\n"
       "#   in one part of speech the word is blocked when its most frequent sense is, or when WordNet has no tagged\n"
       "#   use of it there and any of its senses is;\n"
       "#   a part of speech speaks for the word only when the word's tagged uses in it (cntlist.rev) are at least a\n"
       "#   quarter of its tagged uses in its most used part of speech, when that part has 5 or more (\"come\" is not\n"
       "#   blocked by a rare noun sense);\n"
       "#   an adjective that is a regular -ed or -ing form of a WordNet verb the rule keeps, and a noun in -ing of one,\n"
       "#   is read as that verb (\"soaked\", \"smashed\", \"kissing\"); one of a blocked verb stays blocked (\"dying\");\n"
       "#   an irregular form of a blocked word (WordNet's exception lists: \"slain\" of \"slay\"), and the regular\n"
       "#   comparison -er/-est of a blocked adjective (\"nuder\"), is blocked unless WordNet knows the form as a word of\n"
       "#   its own;\n"
       "#   the keep list of tools/leveltool/BlockList.h (everyday words such as \"bar\") is never derived; the hand\n"
       "#   list is always added. Only one-word lemmas of the letters a-z are kept.\n"
       "# A checker also blocks the inflections of a listed word (plural -s/-es/-ies, past -ed/-d/-ied, -ing, -ying of\n"
       "# -ie, a doubled last consonant) and the singular of a listed plural.\n";
  if (!filterNote.empty()) o << "# " << filterNote << "\n";
  o << "# Each word line names why: the category and root, \"hand list\", or the word it is a form of.\n";
  o << "#\n# Roots (lemma, part of speech, sense number: category: WordNet's gloss):\n";
  auto line = [&](const BlockedRoot& r) {
    const PartOfSpeech& part = wn.Of(r.pos);
    const Synset& s = part.synsets.at(ResolveRoot(part, r));
    std::string gloss = s.gloss.substr(0, std::min<size_t>(s.gloss.size(), 80));
    o << "#   " << r.lemma << " " << r.pos << " " << r.sense << ": " << r.category << ": " << gloss << "\n";
  };
  for (const BlockedRoot& r : BlockedRoots()) line(r);
  o << "# Usage domains:\n";
  for (const BlockedRoot& u : BlockedUsages()) line(u);
  o << "# Keep list:";
  for (const std::string& w : levels::KeepList()) o << " " << w;
  o << "\n#\n# " << blocked.size() << " words:\n";
  for (const BlockedWord& b : blocked) {
    std::string w = b.word;
    if (w.size() < 16) w.resize(16, ' ');
    o << w << " # " << b.reason << "\n";
  }
  return o.str();
}

// --- The reviewed vocabulary ---

fs::path ReviewedWordsFile(const fs::path& sourceRoot) { return sourceRoot / "tools" / "leveltool" / "reviewed-words.txt"; }
fs::path RejectedWordsFile(const fs::path& sourceRoot) { return sourceRoot / "tools" / "leveltool" / "rejected-words.txt"; }

const std::set<std::string, std::less<>>& ReviewedWords(const fs::path& sourceRoot) {
  return CachedList(ReviewedWordsFile(sourceRoot), "reviewed words");
}

const std::map<std::string, std::string, std::less<>>& RejectedWords(const fs::path& sourceRoot) {
  static std::mutex mu;
  static std::map<fs::path, std::map<std::string, std::string, std::less<>>> lists;
  std::lock_guard<std::mutex> lock(mu);
  fs::path file = RejectedWordsFile(sourceRoot);
  auto it = lists.find(file);
  if (it == lists.end()) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the rejected words " + file.string());
    std::map<std::string, std::string, std::less<>> words;
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty() || line[0] == '#') continue;
      std::string word = line.substr(0, line.find_first_of(" \t#"));
      size_t hash = line.find('#');
      std::string reason = hash == std::string::npos ? "" : line.substr(hash + 1);
      while (!reason.empty() && reason.front() == ' ') reason.erase(reason.begin());
      words[word] = reason;
    }
    it = lists.emplace(file, std::move(words)).first;
  }
  return it->second;
}

std::map<std::string, std::string> ReadReviewLines(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::map<std::string, std::string> out;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    size_t hash = line.find('#');
    std::string reason = hash == std::string::npos ? "" : line.substr(hash + 1);
    while (!reason.empty() && (reason.front() == ' ' || reason.front() == '\t')) reason.erase(reason.begin());
    while (!reason.empty() && (reason.back() == ' ' || reason.back() == '\t')) reason.pop_back();
    std::string word;
    auto flush = [&] {
      if (!word.empty()) out[word] = reason;
      word.clear();
    };
    for (char c : line.substr(0, hash)) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c >= 'a' && c <= 'z') word.push_back(c);
      else flush();
    }
    flush();
  }
  return out;
}

std::vector<std::string> ThemeWordsOfFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the theme words " + file.string());
  std::vector<std::string> out;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#' || line[0] == '[') continue;
    out.push_back(line);
  }
  return out;
}

namespace {

// What the candidate rule reads of WordNet: its lemmas of every part of speech, the exception lists' bases, and the
// tagged uses of each lemma over all its senses.
struct LemmaUses {
  std::set<std::string> lemmas;
  std::map<std::string, std::vector<std::string>> irregular;
  std::unordered_map<std::string, long> uses;

  explicit LemmaUses(const fs::path& dir) {
    lemmas = WordNetLemmas(dir);
    ForEachTaggedUse(dir, [&](const std::string& lemma, char, long count) { uses[lemma] += count; });
    ReadIrregularForms(dir, {"noun.exc", "verb.exc", "adj.exc", "adv.exc"}, irregular);
  }

  long Uses(const std::string& lemma) const {
    auto it = uses.find(lemma);
    return it == uses.end() ? 0 : it->second;
  }

  // The lemmas w is read as (see DeriveCandidates).
  std::vector<std::string> LemmasOf(const std::string& w) const {
    if (lemmas.count(w)) return {w};
    if (auto e = irregular.find(w); e != irregular.end()) return e->second;
    static const std::pair<const char*, const char*> kEndings[] = {
        {"s", ""},    {"ses", "s"}, {"xes", "x"}, {"zes", "z"},  {"ches", "ch"}, {"shes", "sh"}, {"men", "man"},
        {"ies", "y"}, {"es", "e"},  {"es", ""},   {"ed", "e"},   {"ed", ""},     {"ing", "e"},   {"ing", ""},
        {"er", ""},   {"est", ""},  {"er", "e"},  {"est", "e"},  {"ied", "y"},   {"ier", "y"},   {"iest", "y"}};
    std::vector<std::string> out;
    for (const auto& [tail, add] : kEndings) {
      size_t n = std::strlen(tail);
      if (w.size() <= n || w.compare(w.size() - n, n, tail) != 0) continue;
      std::string stem = w.substr(0, w.size() - n);
      if (lemmas.count(stem + add)) out.push_back(stem + add);
      // "cabbed", "slimming", "baddest": a doubled last consonant before the ending.
      if (*add == '\0' && stem.size() >= 3 && stem.back() == stem[stem.size() - 2] &&
          lemmas.count(stem.substr(0, stem.size() - 1)))
        out.push_back(stem.substr(0, stem.size() - 1));
    }
    return out;
  }
};

}  // namespace

std::vector<std::string> DeriveCandidates(const BlockList& blocked, const std::set<std::string, std::less<>>& odd,
                                          const CandidateSources& sources) {
  LemmaUses wn(sources.wordnetDir);
  std::vector<std::string> common = LoadScowl(20, sources.scowlDir);
  std::set<std::string> out;
  for (const std::string& w : LoadScowl(35, sources.scowlDir)) {
    if (static_cast<int>(w.size()) < CANDIDATE_MIN || static_cast<int>(w.size()) > CANDIDATE_MAX) continue;
    if (blocked.Blocks(w) || odd.count(w)) continue;
    bool known = std::binary_search(common.begin(), common.end(), w) || levels::KnownWords().count(w);
    for (const std::string& lemma : known ? std::vector<std::string>{} : wn.LemmasOf(w)) known = known || wn.Uses(lemma) >= 2;
    if (known) out.insert(w);
  }
  out.insert(sources.themeWords.begin(), sources.themeWords.end());
  return {out.begin(), out.end()};
}

namespace {

const char* const kVocabularyHead =
    "# The rule: a parent would hand the word to a child of ten, and a general adult player knows it without a\n"
    "# dictionary, in the form shown: no comparatives of long adjectives, no Latin plurals, no technical terms.\n"
    "#\n"
    "# Every word a fill-in, codeword or word-search level shows (the grid words, fill-in's word list, the words to\n"
    "# find) is on tools/leveltool/reviewed-words.txt, the words read against the rule and kept; the generators draw\n"
    "# from it alone and `levelcheck fi`, `cw` and `ws` fail a level that shows a word outside it. The words read and\n"
    "# not kept are on tools/leveltool/rejected-words.txt with a reason each, so a later review does not read them\n"
    "# again.\n"
    "#\n"
    "# How the candidates were narrowed (`levelgen fi candidates` prints them, `levelgen fi unreviewed` those on\n"
    "# neither list):\n"
    "#   SCOWL (Debian package scowl): english-words and american-words of sizes 10, 20 and 35, a-z only, 3 to 11\n"
    "#   letters;\n"
    "#   not blocked by the block list by meaning (tools/leveltool/blocked-words.txt, with its inflections) and not on\n"
    "#   the odd-words list (tools/leveltool/odd-words.txt);\n"
    "#   either in SCOWL's sizes 10 and 20, or its WordNet 3.0 lemma (package wordnet-base) has at least 2 tagged uses\n"
    "#   in cntlist.rev (all senses and parts of speech together): the word itself when WordNet has it as a lemma, else\n"
    "#   its bases in the exception lists, else any base a regular ending gives (-s, -es, -ies, -men, -ed, -ied, -ing,\n"
    "#   -er, -est, -ier, -iest, a doubled last consonant), or it is on the known-words list of\n"
    "#   tools/leveltool/BlockList.h (everyday words WordNet lacks: \"ouch\", \"crunchy\");\n"
    "#   plus every word-search theme word of modes/search/tools/ws-words.txt.\n"
    "# Made by `levelgen fi vocabulary`, which merges the readers' results into these two files.\n";

}  // namespace

std::string ReviewedWordsFileText(const std::vector<std::string>& kept, size_t candidates, size_t rejected,
                                  bool provisional) {
  std::ostringstream o;
  o << "# The reviewed vocabulary: the words read against the rule and kept.\n" << kVocabularyHead;
  if (provisional)
    o << "#\n# PROVISIONAL: the reading is not done; this list holds every candidate the rejected list does not hold.\n";
  else
    o << "#\n# Every word here was read word by word, in batches, by readers each holding the rule, and kept by their\n"
         "# verdict.\n";
  o << "#\n# " << kept.size() << " kept words of " << candidates << " candidates; " << rejected << " rejected.\n";
  for (const std::string& w : kept) o << w << "\n";
  return o.str();
}

std::string RejectedWordsFileText(const std::map<std::string, std::string>& rejected) {
  std::ostringstream o;
  o << "# The rejected words: read against the rule and not kept, one a line with its reason.\n" << kVocabularyHead;
  o << "#\n# Every word here was read word by word, in batches, by readers each holding the rule; the reason is theirs.\n";
  o << "#\n# " << rejected.size() << " words:\n";
  for (const auto& [w, why] : rejected) {
    std::string word = w;
    if (word.size() < 16) word.resize(16, ' ');
    o << word << " # " << why << "\n";
  }
  return o.str();
}

bool IsRegularForm(const std::string& w, const std::function<bool(size_t part, const std::string& base)>& isLemma) {
  struct Ending {
    size_t part;
    const char* tail;
    const char* add;
  };
  static const Ending kEndings[] = {
      {0, "s", ""},   {0, "ses", "s"}, {0, "xes", "x"}, {0, "zes", "z"},  {0, "ches", "ch"}, {0, "shes", "sh"},
      {0, "men", "man"}, {0, "ies", "y"}, {1, "s", ""},  {1, "ies", "y"}, {1, "es", "e"},   {1, "es", ""},
      {1, "ed", "e"}, {1, "ed", ""},   {1, "ied", "y"}, {1, "ing", "e"}, {1, "ing", ""},   {2, "er", ""},
      {2, "est", ""}, {2, "er", "e"},  {2, "est", "e"}, {2, "ier", "y"}, {2, "iest", "y"},
  };
  for (const Ending& e : kEndings) {
    size_t n = std::strlen(e.tail);
    if (w.size() <= n || w.compare(w.size() - n, n, e.tail) != 0) continue;
    std::string stem = w.substr(0, w.size() - n);
    if (isLemma(e.part, stem + e.add)) return true;
    if (e.add[0] == '\0' && stem.size() >= 3 && stem.back() == stem[stem.size() - 2] &&
        isLemma(e.part, stem.substr(0, stem.size() - 1)))
      return true;
  }
  return false;
}

}  // namespace words
