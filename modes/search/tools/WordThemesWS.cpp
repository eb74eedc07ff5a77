// Word search's themes and the rule that fills them (see WordThemesWS.h).
#include "modes/search/tools/WordThemesWS.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "tools/leveltool/Words.h"

namespace fs = std::filesystem;

namespace wsthemes {

// --- The themes ---

const std::vector<Theme>& Themes() {
  static const std::vector<Theme> themes{
      {"mammals", {{"mammal", 1}}, {{"hominid", 1}}, {"beef", "charger", "cur", "pointer", "livestock", "gelding"}},
      {"birds", {{"bird", 1}}, {}, {"fowl", "poultry", "loon", "jackdaw"}},
      {"creatures",
       {{"fish", 1}, {"crustacean", 1}, {"mollusk", 1}, {"insect", 1}, {"arachnid", 1}, {"worm", 1}, {"reptile", 1},
        {"amphibian", 3}},
       {},
       {"comma", "drone", "peacock", "queen", "worker", "rattler", "serpent", "leech", "louse"}},
      {"fruit and vegetables",
       {{"edible_fruit", 1}, {"vegetable", 1}, {"edible_nut", 1}},
       {},
       {"citrus", "fries", "windfall", "lentil", "currant"}},
      {"food and drink",
       {{"dish", 2}, {"baked_goods", 1}, {"dessert", 1}, {"sweet", 3}, {"candy", 1}, {"beverage", 1},
        {"dairy_product", 1}, {"meat", 1}, {"seafood", 1}},
       {},
       {"side", "stock", "duff", "liver", "beverage", "gum", "mutton", "sirloin", "cider"}},
      {"plants",
       {{"flower", 1}, {"tree", 1}, {"shrub", 1}, {"herb", 1}, {"grass", 1}, {"vine", 1}},
       {},
       {"chess", "sang", "legume", "cosmos", "sagebrush", "dogwood"}},
      {"clothes",
       {{"clothing", 1}, {"footwear", 2}, {"headdress", 1}},
       {},
       {"accessory", "attire", "garb", "habit", "laundry", "mending", "sheath", "spectator", "stole", "wrapper",
        "slicker", "bodice", "crown", "mask", "kerchief", "muff", "sari", "turban", "garment", "clothing"}},
      {"vehicles",
       {{"vehicle", 1}, {"craft", 2}},
       {{"military_vehicle", 1}, {"warship", 1}, {"warplane", 1}},
       {"bandwagon", "bark", "carrier", "diner", "engine", "gig", "hulk", "shipwreck", "smoker", "stage", "wrecker",
        "sulky", "vessel", "craft", "vehicle", "ambulance", "boxcar", "freighter", "tanker", "auto"}},
      {"home",
       {{"furniture", 1}, {"kitchen_utensil", 1}, {"cutlery", 2}, {"tableware", 1}, {"home_appliance", 1}},
       {},
       {"bar", "booth", "bureau", "grid", "counter", "throne", "pew", "seat", "percolator", "broiler", "workbench",
        "furniture", "wheelchair"}},
      {"buildings",
       {{"building", 1}, {"room", 1}},
       {{"barroom", 1}},
       {"box", "cab", "center", "chamber", "club", "cockpit", "court", "dispensary", "edifice", "grill", "mess",
        "ministry", "module", "ruin", "study", "surgery", "stall", "salon", "tenement", "infirmary", "parsonage",
        "lobby", "foyer", "vestibule", "coop", "building", "embassy", "residence", "clinic", "abbey", "convent",
        "monastery", "shrine", "temple", "chapel", "synagogue", "cathedral", "church", "pub", "saloon", "tavern"}},
      {"body", {{"external_body_part", 1}}, {}, {"bosom", "digit", "extremity", "member", "lap", "forefinger"}},
      {"nature",
       {{"geological_formation", 1}, {"body_of_water", 1}},
       {},
       {"bottom", "collector", "depression", "formation", "hole", "hollow", "mouth", "point", "range", "pit",
        "cavity", "trough", "water", "bank", "spring", "pool", "waterway", "pothole", "anthill", "burrow", "bluff",
        "crag", "knoll", "gully", "headland", "inlet", "strait", "precipice"}},
      {"weather",
       {{"weather", 1}, {"precipitation", 3}, {"wind", 1}, {"storm", 1}, {"cloud", 2}},
       {},
       {"air", "atmosphere", "scattering", "stillness", "whiff", "overcast", "weather", "torrent", "flurry"}},
      {"containers", {{"container", 1}}, {}, {"container", "receptacle", "urn", "capsule", "pocket", "case", "ashcan", "bale", "boiler", "bundle", "bunk",
        "canteen", "cassette", "deck", "dispenser", "font", "gourd", "hive", "hopper", "kit", "portfolio", "sheaf",
        "shook", "socket", "spray", "tank", "tumbler", "vat", "billfold", "dumpster"}},
      {"jobs",
       {{"worker", 1}, {"professional", 1}, {"skilled_worker", 1}},
       {{"serviceman", 1}},
       {"aide", "appointee", "assessor", "attendant", "auxiliary", "collector", "counsel", "deputy", "employee",
        "fed", "fuller", "helper", "instrument", "justice", "loader", "man", "master", "mate", "model", "mover",
        "official", "porter", "quack", "rebel", "secretary", "server", "specialist", "squire", "undertaker", "worker",
        "workman", "wrecker", "fisher", "smith", "potter", "conductor", "chancellor", "magistrate", "prosecutor",
        "barrister", "solicitor", "attorney", "lawyer", "missionary", "peasant", "laborer", "valet", "maid",
        "servant", "governess", "critic", "editor", "publisher", "educator", "deacon", "trapper", "hunter",
        "hostess", "teamster", "machinist", "engraver", "bartender", "technician", "navigator", "accomplice",
        "seaman", "lieutenant", "officer", "headmaster", "bellhop", "artisan", "craftsman", "ambassador",
        "diplomat"}},
      {"music", {{"musical_instrument", 1}}, {}, {"brass", "string", "organ", "instrument"}},
      {"sports", {{"sport", 1}}, {}, {"casting", "ducking", "hunting", "jumping", "sport", "riding", "racing"}},
      {"family",
       {{"relative", 1}},
       {},
       {"babe", "mummy", "partner", "matron", "mamma", "descendant", "forefather", "offspring", "housewife"}},
  };
  return themes;
}

fs::path WordsFile(const fs::path& sourceRoot) { return sourceRoot / "modes" / "search" / "tools" / "ws-words.txt"; }

// --- WordNet ---

namespace {

struct Synset {
  std::vector<uint32_t> hypernyms;  // '@' pointers to nouns; instance hypernyms ("@i") tie names, not kinds
  std::vector<uint32_t> usages;     // ";u": the usage domains the sense is marked with
};

struct WordNet {
  std::unordered_map<uint32_t, Synset> nouns;
  std::unordered_map<std::string, std::vector<uint32_t>> senses;  // noun lemma -> synsets in sense order
  std::unordered_map<std::string, std::map<int, int>> nounTags;    // lemma -> noun sense number -> tagged uses
  std::unordered_map<std::string, int> nounUses, otherUses;        // tagged uses as a noun, as anything else
  std::unordered_set<std::string> otherPos;                        // lemmas WordNet has as a verb, adjective, adverb
  std::unordered_set<std::string> plurals;                         // irregular plurals of noun.exc

  uint32_t Find(const std::string& lemma, int sense) const {
    auto it = senses.find(lemma);
    if (it == senses.end() || sense < 1 || static_cast<size_t>(sense) > it->second.size())
      throw std::runtime_error("WordNet has no noun sense " + std::to_string(sense) + " of \"" + lemma + "\"");
    return it->second[static_cast<size_t>(sense - 1)];
  }

  // The synset and every hypernym above it.
  std::unordered_set<uint32_t> Closure(uint32_t start) const {
    std::unordered_set<uint32_t> seen;
    std::vector<uint32_t> stack{start};
    while (!stack.empty()) {
      uint32_t s = stack.back();
      stack.pop_back();
      if (!seen.insert(s).second) continue;
      auto it = nouns.find(s);
      if (it != nouns.end()) stack.insert(stack.end(), it->second.hypernyms.begin(), it->second.hypernyms.end());
    }
    return seen;
  }
};

std::ifstream Open(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  return in;
}

WordNet ReadWordNet(const fs::path& dir) {
  WordNet wn;
  {
    std::ifstream in = Open(dir / "data.noun");
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == ' ') continue;
      std::istringstream ls(line.substr(0, line.find(" | ")));
      std::string offset, lex, type, count;
      ls >> offset >> lex >> type >> count;
      int words = std::stoi(count, nullptr, 16);
      std::string skip;
      for (int k = 0; k < 2 * words; ++k) ls >> skip;
      int pointers = 0;
      ls >> pointers;
      Synset s;
      for (int k = 0; k < pointers; ++k) {
        std::string sym, target, pos, srcTgt;
        ls >> sym >> target >> pos >> srcTgt;
        if (sym == "@" && pos == "n") s.hypernyms.push_back(static_cast<uint32_t>(std::stoul(target)));
        if (sym == ";u") s.usages.push_back(static_cast<uint32_t>(std::stoul(target)));
      }
      wn.nouns[static_cast<uint32_t>(std::stoul(offset))] = std::move(s);
    }
  }
  {
    std::ifstream in = Open(dir / "index.noun");
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == ' ') continue;
      std::istringstream ls(line);
      std::string lemma, pos, skip;
      int synsets = 0, pointers = 0;
      ls >> lemma >> pos >> synsets >> pointers;
      for (int k = 0; k < pointers; ++k) ls >> skip;
      ls >> skip >> skip;  // sense count, tagged sense count
      std::vector<uint32_t>& list = wn.senses[lemma];
      for (int k = 0; k < synsets; ++k) {
        std::string offset;
        ls >> offset;
        list.push_back(static_cast<uint32_t>(std::stoul(offset)));
      }
    }
  }
  for (const char* file : {"index.verb", "index.adj", "index.adv"}) {
    std::ifstream in = Open(dir / file);
    std::string line;
    while (std::getline(in, line))
      if (!line.empty() && line[0] != ' ') wn.otherPos.insert(line.substr(0, line.find(' ')));
  }
  {
    // "sense_key sense_number tag_cnt"; the key is lemma%ss_type:...; ss_type 1 is a noun.
    std::ifstream in = Open(dir / "cntlist.rev");
    std::string key;
    int number = 0, count = 0;
    while (in >> key >> number >> count) {
      size_t cut = key.find('%');
      if (cut == std::string::npos || cut + 1 >= key.size()) continue;
      std::string lemma = key.substr(0, cut);
      if (key[cut + 1] == '1') {
        wn.nounTags[lemma][number] += count;
        wn.nounUses[lemma] += count;
      } else {
        wn.otherUses[lemma] += count;
      }
    }
  }
  {
    std::ifstream in = Open(dir / "noun.exc");
    std::string plural, base;
    while (in >> plural >> base) {
      if (plural != base) wn.plurals.insert(plural);
      in.ignore(1 << 20, '\n');
    }
  }
  return wn;
}

// --- SCOWL ---

std::set<std::string> ReadScowlUpper(const fs::path& dir, int maxSize) {
  std::set<std::string> out;
  for (int size : {10, 20, 35, 40, 50, 55, 60, 70, 80, 95}) {
    if (size > maxSize) break;
    for (const char* list : {"english-upper.", "american-upper."}) {
      std::ifstream in(dir / (list + std::to_string(size)), std::ios::binary);
      std::string line;
      while (std::getline(in, line)) out.insert(line);
    }
  }
  return out;
}

bool IsPlural(const std::string& w, const WordNet& wn, const std::vector<std::string>& scowl) {
  if (wn.plurals.count(w)) return true;
  auto known = [&](const std::string& s) { return std::binary_search(scowl.begin(), scowl.end(), s); };
  if (w.size() < 4 || w.back() != 's' || w[w.size() - 2] == 's') return false;
  return known(w.substr(0, w.size() - 1)) || (w.compare(w.size() - 2, 2, "es") == 0 && known(w.substr(0, w.size() - 2)));
}

}  // namespace

// --- Building the pools ---

Pools BuildPools(const fs::path& wordnetDir, const fs::path& scowlDir, const fs::path& blockListFile) {
  WordNet wn = ReadWordNet(wordnetDir);
  std::vector<std::string> scowl35 = words::LoadScowl(35, scowlDir);
  std::vector<std::string> scowl20 = words::LoadScowl(20, scowlDir);
  std::set<std::string> upper = ReadScowlUpper(scowlDir, 35);
  words::BlockList blocked = words::BlockList::FromFile(blockListFile);

  // Every synset at or below a noun root or a usage domain of the shared block list. The roots of insults and
  // violence name people and acts, which no theme holds; a sense below them is a figure of speech of a theme word
  // ("sheep" for a timid person, "boot" for an instrument of torture) and leaves the word to the list's own rule.
  std::unordered_set<uint32_t> blockedRoots, blockedUsages;
  for (const words::BlockedRoot& r : words::BlockedRoots())
    if (r.pos == 'n' && std::string_view(r.category) != "insults" && std::string_view(r.category) != "violence")
      blockedRoots.insert(wn.Find(r.lemma, r.sense));
  for (const words::BlockedRoot& r : words::BlockedUsages()) blockedUsages.insert(wn.Find(r.lemma, r.sense));

  struct ThemeSets {
    std::unordered_set<uint32_t> roots, except;
    std::set<std::string> drop;
  };
  std::vector<ThemeSets> sets;
  for (const Theme& t : Themes()) {
    ThemeSets s;
    for (const Root& r : t.roots) s.roots.insert(wn.Find(r.lemma, r.sense));
    for (const Root& r : t.except) s.except.insert(wn.Find(r.lemma, r.sense));
    s.drop.insert(t.drop.begin(), t.drop.end());
    sets.push_back(std::move(s));
  }
  auto meets = [](const std::unordered_set<uint32_t>& closure, const std::unordered_set<uint32_t>& roots) {
    return std::any_of(roots.begin(), roots.end(), [&](uint32_t r) { return closure.count(r) > 0; });
  };

  Pools pools;
  for (const Theme& t : Themes()) pools[t.name];
  for (const std::string& w : scowl35) {
    if (w.size() < 3 || w.size() > 10) continue;
    auto it = wn.senses.find(w);
    if (it == wn.senses.end() || blocked.Blocks(w)) continue;
    int nounUses = wn.nounUses.count(w) ? wn.nounUses.at(w) : 0;
    int otherUses = wn.otherUses.count(w) ? wn.otherUses.at(w) : 0;
    if (nounUses < otherUses) continue;
    bool tagged = nounUses + otherUses > 0;
    if (!tagged && (wn.otherPos.count(w) || !std::binary_search(scowl20.begin(), scowl20.end(), w))) continue;
    std::string capital = w;
    capital[0] = static_cast<char>(capital[0] - 'a' + 'A');
    if (upper.count(capital) || IsPlural(w, wn, scowl35)) continue;

    std::vector<std::unordered_set<uint32_t>> closures;
    bool anyBlocked = false;
    for (uint32_t s : it->second) {
      closures.push_back(wn.Closure(s));
      const Synset& syn = wn.nouns[s];
      anyBlocked = anyBlocked || meets(closures.back(), blockedRoots) ||
                   std::any_of(syn.usages.begin(), syn.usages.end(), [&](uint32_t u) { return blockedUsages.count(u); });
    }
    if (anyBlocked) continue;

    const std::map<int, int>* tags = wn.nounTags.count(w) ? &wn.nounTags.at(w) : nullptr;
    for (size_t k = 0; k < closures.size(); ++k) {
      if (nounUses > 0 && (!tags || !tags->count(static_cast<int>(k + 1)))) continue;
      size_t theme = 0;
      while (theme < sets.size() && !(meets(closures[k], sets[theme].roots) && !meets(closures[k], sets[theme].except)))
        ++theme;
      if (theme == sets.size()) continue;
      if (!sets[theme].drop.count(w)) pools[Themes()[theme].name].push_back(w);
      break;
    }
  }
  return pools;
}

// --- The words file ---

std::string WordsFileText(const Pools& pools) {
  std::ostringstream out;
  out << "# Word search's themes: the only words a word-search level may hold, each level all from one theme.\n"
         "# Made by `levelgen ws words`; do not edit by hand: change the themes in modes/search/tools/WordThemesWS.cpp\n"
         "# and run it again. `levelcheck ws` fails a level whose words are not all of one theme here, or that holds\n"
         "# a word of the shared block list (tools/leveltool/blocked-words.txt).\n"
         "#\n"
         "# Sources: SCOWL (Debian package scowl, /usr/share/dict/scowl: english-words and american-words of sizes\n"
         "# 10 to 35, english-upper and american-upper), WordNet 3.0 (package wordnet-base, /usr/share/wordnet:\n"
         "# data.noun, index.noun, index.verb, index.adj, index.adv, cntlist.rev, noun.exc) and the shared block list.\n"
         "#\n"
         "# Rule: a word of SCOWL size 35 or lower, a-z, 3 to 10 letters; not on the block list, and no noun sense of\n"
         "# it below a root of the block list (but for its roots of insults and violence, left to the list's own rule:\n"
         "# \"sheep\" stays for its timid-person sense); used mainly as a noun (WordNet's tagged noun uses at least its other\n"
         "# tagged uses; with no tagged use, a noun alone in WordNet and of SCOWL size 20 or lower); not a plural, not a\n"
         "# capitalised SCOWL word. Its theme: the first of its noun senses (the tagged ones, when it has tagged noun\n"
         "# uses) that lies below a theme's roots (hypernym closure) and below none of its excepted roots; then the\n"
         "# theme's hand list drops words that read as another kind to a player.\n"
         "#\n"
         "# Themes (roots; except; dropped by hand):\n";
  for (const Theme& t : Themes()) {
    out << "#   " << t.name << ":";
    for (const Root& r : t.roots) out << " " << r.lemma << " " << r.sense;
    if (!t.except.empty()) {
      out << "; except";
      for (const Root& r : t.except) out << " " << r.lemma << " " << r.sense;
    }
    if (!t.drop.empty()) {
      out << "; dropped";
      for (const char* d : t.drop) out << " " << d;
    }
    out << "\n";
  }
  for (const Theme& t : Themes()) {
    auto it = pools.find(t.name);
    if (it == pools.end()) continue;
    out << "[" << t.name << "]\n";
    for (const std::string& w : it->second) out << w << "\n";
  }
  return out.str();
}

Pools ReadWordsFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the word-search themes " + file.string());
  Pools pools;
  std::vector<std::string>* current = nullptr;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (line.front() == '[' && line.back() == ']') {
      current = &pools[line.substr(1, line.size() - 2)];
      continue;
    }
    if (!current) throw std::runtime_error(file.string() + ": the word \"" + line + "\" stands before any theme");
    current->push_back(line);
  }
  for (auto& [name, list] : pools) std::sort(list.begin(), list.end());
  return pools;
}

std::string ThemeOf(const Pools& pools, const std::vector<std::string>& words) {
  for (const auto& [name, list] : pools) {
    bool all = std::all_of(words.begin(), words.end(), [&](const std::string& w) {
      std::string low = w;
      for (char& c : low)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      return std::binary_search(list.begin(), list.end(), low);
    });
    if (all && !words.empty()) return name;
  }
  return {};
}

std::vector<std::string> WordFaults(const std::vector<std::string>& words, const words::BlockList& blocked,
                                    const Pools& pools, const std::set<std::string, std::less<>>* reviewed) {
  std::vector<std::string> faults;
  for (const std::string& w : words) {
    std::string low = w;
    for (char& c : low) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (blocked.Blocks(w)) faults.push_back("\"" + w + "\" is on the block list");
    else if (reviewed && !reviewed->count(low)) faults.push_back("\"" + w + "\" is not on the reviewed word list");
  }
  if (!words.empty() && ThemeOf(pools, words).empty()) faults.push_back("its words are not all of one theme");
  return faults;
}

}  // namespace wsthemes
