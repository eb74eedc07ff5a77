// The word library of the level tools: SCOWL's plain words and the block list by meaning (see Words.h).
#include "tools/leveltool/Words.h"

#include <algorithm>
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
    b.words_.insert(line);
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

bool BlockList::Blocks(std::string_view word) const {
  std::string w(word);
  for (char& c : w)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (Has(w) || Has(w + "s")) return true;
  auto ends = [&](std::string_view tail) {
    return w.size() > tail.size() + 1 && std::string_view(w).substr(w.size() - tail.size()) == tail;
  };
  auto stem = [&](size_t cut, std::string_view add = {}) { return w.substr(0, w.size() - cut) + std::string(add); };
  // A doubled consonant before the ending ("sinned", "gunning") stands for the single one.
  auto undoubled = [&](const std::string& s) {
    size_t n = s.size();
    return n >= 3 && s[n - 1] == s[n - 2] && std::string_view("aeiou").find(s[n - 1]) == std::string_view::npos &&
           Has(s.substr(0, n - 1));
  };
  if (ends("s") && Has(stem(1))) return true;
  if (ends("es") && Has(stem(2))) return true;
  if (ends("ies") && Has(stem(3, "y"))) return true;
  if (ends("ied") && Has(stem(3, "y"))) return true;
  if (ends("ed") && (Has(stem(2)) || Has(stem(1)) || undoubled(stem(2)))) return true;
  if (ends("ing") && (Has(stem(3)) || Has(stem(3, "e")) || undoubled(stem(3)))) return true;
  return false;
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
      {"poison", 'n', 1, "poisons"},
      {"toxin", 'n', 1, "poisons"},
      {"crime", 'n', 1, "crime and criminals"},
      {"criminal", 'n', 1, "crime and criminals"},
      {"prison", 'n', 1, "crime and criminals"},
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

// One part of speech of WordNet: synsets by offset, lemmas with their senses in frequency order.
struct Synset {
  std::vector<std::string> hypernyms;  // offsets, same part of speech
  std::vector<std::string> usages;     // offsets of noun synsets (usage domains)
  std::string gloss;
};
struct Lemma {
  std::vector<std::string> senses;  // offsets, most frequent first
  int tagged = 0;                   // senses with a tagged use in WordNet's corpus
};
struct PartOfSpeech {
  std::unordered_map<std::string, Synset> synsets;
  std::map<std::string, Lemma> lemmas;
};

PartOfSpeech ReadPart(const fs::path& dir, const std::string& name) {
  PartOfSpeech part;
  {
    std::ifstream in(dir / ("data." + name), std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + (dir / ("data." + name)).string() + " (install wordnet-base)");
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == ' ') continue;
      std::istringstream ls(line);
      std::string offset, lex, type, wordCountHex;
      ls >> offset >> lex >> type >> wordCountHex;
      int wordCount = std::stoi(wordCountHex, nullptr, 16);
      for (int k = 0; k < wordCount; ++k) {
        std::string w, id;
        ls >> w >> id;
      }
      int pointers = 0;
      ls >> pointers;
      Synset s;
      for (int k = 0; k < pointers; ++k) {
        std::string sym, target, pos, st;
        ls >> sym >> target >> pos >> st;
        if (sym == "@") s.hypernyms.push_back(target);
        if (sym == ";u" && pos == "n") s.usages.push_back(target);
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

struct WordNet {
  PartOfSpeech noun, verb;
  explicit WordNet(const fs::path& dir) : noun(ReadPart(dir, "noun")), verb(ReadPart(dir, "verb")) {}
  const PartOfSpeech& Of(char pos) const { return pos == 'v' ? verb : noun; }
};

// The blocked lemmas of one part of speech.
void BlockedLemmas(const PartOfSpeech& part, char pos, const WordNet& wn, std::set<std::string>& out) {
  std::set<std::string> roots, usages;
  for (const BlockedRoot& r : BlockedRoots())
    if (r.pos == pos) roots.insert(ResolveRoot(part, r));
  for (const BlockedRoot& u : BlockedUsages()) usages.insert(ResolveRoot(wn.noun, u));

  std::unordered_map<std::string, bool> memo;
  // WordNet's hypernym graph has no cycles; the memo marks a synset on the way in, so a cycle could not loop.
  std::function<bool(const std::string&)> blocked = [&](const std::string& offset) -> bool {
    auto m = memo.find(offset);
    if (m != memo.end()) return m->second;
    memo[offset] = false;
    bool b = roots.count(offset) > 0;
    auto s = part.synsets.find(offset);
    if (!b && s != part.synsets.end()) {
      for (const std::string& u : s->second.usages) b = b || usages.count(u) > 0;
      for (const std::string& h : s->second.hypernyms) b = b || blocked(h);
    }
    memo[offset] = b;
    return b;
  };
  for (const auto& [lemma, l] : part.lemmas) {
    if (!IsPlain(lemma) || l.senses.empty()) continue;
    bool first = blocked(l.senses.front());
    bool any = std::any_of(l.senses.begin(), l.senses.end(), blocked);
    if (first || (l.tagged == 0 && any)) out.insert(lemma);
  }
}

}  // namespace

std::vector<std::string> DeriveBlockedWords(const fs::path& wordnetDir) {
  WordNet wn(wordnetDir);
  std::set<std::string> out;
  BlockedLemmas(wn.noun, 'n', wn, out);
  BlockedLemmas(wn.verb, 'v', wn, out);
  for (const std::string& w : levels::BlockList())
    if (IsPlain(w)) out.insert(w);
  return {out.begin(), out.end()};
}

std::string BlockListFileText(const std::vector<std::string>& blocked, const fs::path& wordnetDir,
                              const std::string& filterNote) {
  WordNet wn(wordnetDir);
  std::ostringstream o;
  o << "# Words no level of a word mode may hold: one block list by meaning, shared by every generator (which never\n"
       "# draws these words) and every checker (which fails a level that holds one). Made by `levelgen fi blocklist`;\n"
       "# do not edit by hand: change the roots or the hand list in the tools and run it again.\n"
       "#\n"
       "# Sources: WordNet 3.0 (Debian package wordnet-base, /usr/share/wordnet: index.noun, data.noun, index.verb,\n"
       "# data.verb) and the hand list of tools/leveltool/BlockList.h (profanity, slurs, bodily and sexual terms).\n"
       "#\n"
       "# Rule: a sense (noun or verb) is blocked when its synset or a synset of its hypernym closure (not through\n"
       "# instance hypernyms, which tie names to their class) is one of the roots below, or when it is marked with one\n"
       "# of the usage domains below.\n"
       "# A word is blocked when its most frequent sense is blocked, or when WordNet has no tagged use of the word and\n"
       "# any of its senses is blocked. Only one-word lemmas of the letters a-z are kept.\n"
       "# A checker also blocks the inflections of a listed word (plural -s/-es/-ies, past -ed/-d/-ied, -ing, a doubled\n"
       "# last consonant) and the singular of a listed plural.\n";
  if (!filterNote.empty()) o << "# " << filterNote << "\n";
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
  o << "#\n# " << blocked.size() << " words:\n";
  for (const std::string& w : blocked) o << w << "\n";
  return o.str();
}

}  // namespace words
