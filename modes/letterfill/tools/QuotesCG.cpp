// The cryptogram's quote sources and rules (see QuotesCG.h).
#include "modes/letterfill/tools/QuotesCG.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <cctype>
#include <set>
#include <utility>

#include "tools/leveltool/BlockList.h"
#include "tools/leveltool/Words.h"

namespace quotescg {

namespace {

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsLetter(char c) { return IsUpper(c) || IsLower(c); }

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Words that end a clipped form with a full stop and do not end a sentence.
const std::set<std::string>& Abbreviations() {
  static const std::set<std::string> words{"mr",   "mrs",  "dr",  "st",  "jr",   "sr",   "vs",   "etc",   "viz",
                                           "mt",   "no",   "i.e", "e.g", "ca",   "cf",   "esq",  "prof",  "rev",
                                           "gen",  "col",  "capt", "lieut", "sgt", "hon", "messrs", "ms", "co",
                                           "inc",  "ltd",  "a.d", "b.c", "a.m",  "p.m",  "ibid", "op",    "vol"};
  return words;
}

// Block list words of the quotes' own vocabulary (old and literary forms the shared list does not spell), by
// meaning: death and killing, weapons and violence, crime, sexual matters, excretion, drink, and contempt for
// peoples.
const std::set<std::string>& QuoteBlockList() {
  static const std::set<std::string> words{
      // death
      "dead", "death", "deaths", "die", "died", "dieth", "dying", "dies", "slay", "slain", "slew", "slayer", "kill",
      "killer", "murder", "murderer", "blood", "bloody", "bloodshed", "grave", "graves", "tomb", "sepulchre",
      "buried", "burial", "funeral", "carcase", "carcass", "hang", "hangman", "suicide", "execution", "executioner",
      "perish", "dissection", "cemetery", "undertaker", "epitaph", "deceased", "corpses", "skeleton", "skull",
      "cannibal", "assassin", "assassination", "massacre",
      // weapons and violence
      "sword", "swords", "spear", "spears", "arrow", "arrows", "dart", "darts", "war", "wars", "battle", "cannon",
      "bayonet", "knife", "smite", "smitten", "smote", "wound", "wounds", "rod", "beat", "beaten", "beatest",
      "torture", "scourge", "cruel", "cruelty", "violence", "violent", "fight", "dynamite", "explosive", "revolver",
      "artillery", "slaughter",
      // crime
      "thief", "thieves", "steal", "stolen", "rob", "robber", "robbery", "theft", "crime", "criminal", "jail",
      "hanged", "lynch", "bribe", "bribery", "fraud", "swindle", "swindler", "forger", "forgery", "pirate",
      // sexual matters
      "harlot", "harlots", "whore", "whoredom", "whoredoms", "whoremonger", "adultery", "adulterer", "adulteress",
      "adulterous", "fornication", "fornicator", "lust", "lusts", "lustful", "seduce", "seducer", "nakedness",
      "bosom", "breasts", "concubine", "concubines", "mistress", "lewd", "lewdness", "wanton", "virgin", "virgins",
      "eunuch", "sodomite", "sodomites", "flirt", "courtesan", "polygamy", "bigamy", "divorce", "seraglio",
      // excretion and the sick body
      "dung", "excrement", "spue", "spew", "bowels", "leper", "leprosy", "sores", "maggot", "maggots", "vermin",
      // drink and drugs
      "drunken", "drunkard", "drunkards", "drunkenness", "winebibber", "brandy", "ale", "tipple", "toper",
      "intoxication", "saloon", "wines",
      // the devil and damnation
      "satan", "damnation", "damned", "devils", "hellfire", "sins", "sinner", "sinners", "sinful",
      // contempt for peoples and persons
      "jew", "jews", "jewish", "heathen", "heathens", "savage", "savages", "aborigines", "aboriginies", "infidel",
      "infidels", "barbarian", "barbarians", "chinaman", "chinese", "indian", "indians", "hottentot", "idiot",
      "imbecile", "lunatic", "hag",
  };
  return words;
}

// The dictionary's own subjects a child's puzzle leaves out, in its definitions and headwords: its mockery of
// faiths, its jokes at the expense of peoples, of women and of marriage, and its graveyard humour.
const std::set<std::string>& DevilBlockList() {
  static const std::set<std::string> words{
      // faiths
      "god", "gods", "goddess", "religion", "religious", "church", "churches", "christian", "christians", "christ",
      "bible", "scripture", "scriptures", "pray", "prayer", "prayers", "baptism", "sabbath", "trinity", "priest",
      "priests", "prelate", "clergyman", "clergy", "bishop", "archbishop", "pope", "theology", "heaven", "heavens",
      "saint", "saints", "worship", "sacred", "holy", "deity", "deities", "divine", "divinely", "piety", "pious",
      "sacrifice", "sacrificial", "deus", "apostle", "apostles", "rector", "vicar", "parochial", "ecclesiastic",
      "ecclesiastical", "catholic", "protestant", "buddhist", "mythology", "devotee", "devotees", "faith", "faiths",
      "salvation", "repentance", "theism", "heathenish", "soul", "souls", "spiritual", "temple", "rite", "ritualism",
      "nirvana", "zeus", "jupiter", "apollo", "datary", "laocoon", "druids", "mosaic", "missionary", "sermon",
      // peoples
      "russian", "portuguese", "french", "frenchman", "scotch", "scotchmen", "scotland", "irish", "irishman",
      "dutch", "german", "germans", "african", "africa", "mongolian", "tartar", "turk", "turkish", "spanish",
      "spaniard", "italian", "mexican", "egyptian", "race", "white", "pigmy", "oriental", "orient", "tribe",
      // women and marriage
      "woman", "women", "wife", "wives", "husband", "husbands", "marriage", "married", "marry", "unmarried", "bride",
      "bridegroom", "bachelor", "spinster", "maid", "maids", "lover", "lovers", "widow", "widower",
      "female", "wedding", "matrimony", "affianced", "liaison", "intimacy", "debauchee", "scotchman", "immigrant",
      "unitarian", "trinitarian", "decalogue", "commandments", "nosed", "malthus", "malthusian", "overpopulation",
      // the graveyard, madness and pain
      "embalm", "mummy", "worm", "worms", "insanity", "insane", "asylum", "rack", "duel", "felon", "entrails",
      "disease", "patient", "physician", "surgeon", "kicked", "hog",
      "legging", "bystanders", "destruction",
  };
  return words;
}

}  // namespace

// --- Sentences ---

std::vector<std::string> Sentences(std::string_view text, std::string* rest) {
  std::vector<std::string> out;
  size_t start = 0;
  size_t n = text.size();
  for (size_t k = 0; k < n; ++k) {
    char c = text[k];
    if (c != '.' && c != '?' && c != '!') continue;
    size_t end = k + 1;
    while (end < n && (text[end] == '"' || text[end] == ')' || text[end] == '\'')) ++end;
    if (end < n && text[end] != ' ') continue;
    // The next sentence begins with a capital (or a quote or bracket before one); the King James text goes on in
    // lower case after a question inside a sentence.
    size_t next = end;
    while (next < n && text[next] == ' ') ++next;
    if (next < n) {
      size_t m = next;
      while (m < n && (text[m] == '"' || text[m] == '(' || text[m] == '\'')) ++m;
      if (m >= n || !IsUpper(text[m])) continue;
    }
    if (c == '.') {
      size_t wordStart = text.rfind(' ', k);
      wordStart = wordStart == std::string_view::npos || wordStart < start ? start : wordStart + 1;
      std::string word = Lower(text.substr(wordStart, k - wordStart));
      while (!word.empty() && (word.front() == '"' || word.front() == '(')) word.erase(word.begin());
      bool initial = word.size() == 1 && IsLetter(word[0]);
      bool dotted = word.size() >= 3 && word[1] == '.';
      if (Abbreviations().count(word) || initial || dotted) continue;
    }
    std::string_view piece = text.substr(start, end - start);
    while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
    if (!piece.empty()) out.emplace_back(piece);
    start = end;
  }
  if (rest) {
    std::string_view tail = text.substr(std::min(start, n));
    while (!tail.empty() && tail.front() == ' ') tail.remove_prefix(1);
    while (!tail.empty() && tail.back() == ' ') tail.remove_suffix(1);
    *rest = std::string(tail);
  }
  return out;
}

namespace {

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t lf = text.find('\n', start);
    std::string_view line = text.substr(start, lf == std::string_view::npos ? std::string_view::npos : lf - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    if (lf == std::string_view::npos) break;
    start = lf + 1;
  }
  return lines;
}

std::string CollapseBlanks(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '\t') c = ' ';
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out.push_back(c);
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// The longest run of sentences from the first that keeps to maxLength, or "".
std::string LeadingRun(const std::vector<std::string>& sentences, size_t maxLength) {
  std::string run;
  for (const std::string& s : sentences) {
    std::string next = run.empty() ? s : run + " " + s;
    if (next.size() > maxLength) break;
    run = std::move(next);
  }
  return run;
}

// "HEADWORD, pos.  text": the headword (capitals, blanks, hyphens, apostrophes), the part of speech (lower-case
// letters and full stops) and the text after it.
bool ParseEntryHead(const std::string& line, std::string& head, std::string& text) {
  size_t comma = line.find(", ");
  if (comma == std::string::npos || comma == 0 || !IsUpper(line[0]) || !IsUpper(line[comma - 1])) return false;
  for (size_t k = 0; k < comma; ++k)
    if (!(IsUpper(line[k]) || line[k] == ' ' || line[k] == '-' || line[k] == '\'')) return false;
  size_t pos = comma + 2, k = pos;
  while (k < line.size() && (IsLower(line[k]) || line[k] == '.')) ++k;
  if (k == pos || line[k - 1] != '.' || k >= line.size() || line[k] != ' ') return false;
  head = line.substr(0, comma);
  text = line.substr(k);
  return true;
}

}  // namespace

// --- The Devil's Dictionary ---

std::vector<Quote> DevilQuotes(std::string_view dictText, size_t maxLength) {
  std::vector<std::string> lines = SplitLines(dictText);
  std::vector<Quote> out;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string head, first;
    if (!ParseEntryHead(lines[i], head, first)) continue;
    // The definition is the paragraph that starts on the headword's line; verse and citations are indented.
    std::string para = CollapseBlanks(first);
    for (size_t j = i + 1; j < lines.size() && !lines[j].empty() && lines[j][0] != ' '; ++j) {
      std::string more = CollapseBlanks(lines[j]);
      if (more.empty()) break;
      bool hyphenated = para.size() >= 2 && para.back() == '-' && IsLetter(para[para.size() - 2]);
      para += hyphenated ? more : " " + more;
    }
    while (!para.empty() && para.front() == ' ') para.erase(para.begin());
    // Underscores mark italics in the source; the words stay.
    para.erase(std::remove(para.begin(), para.end(), '_'), para.end());
    std::string run = LeadingRun(Sentences(para), maxLength);
    if (run.empty() || !DevilFault(run, head).empty()) continue;
    Quote q;
    q.text = run;
    q.author = "Ambrose Bierce";
    q.topic = TitleCase(head);
    q.package = "dict-devil";
    q.place = "/usr/share/dictd/devil.dict.dz, entry " + head;
    q.tier = 0;
    out.push_back(std::move(q));
  }
  return out;
}

// --- The King James Bible ---

namespace {

int TierOfBook(const std::string& book) {
  if (book == "Proverbs" || book == "Ecclesiastes") return 0;
  if (book == "Psalms") return 1;
  if (book == "Job") return 2;
  return 3;
}

struct Verse {
  std::string chapter;  // "Proverbs 15"
  std::string number;
  std::string text;
};

}  // namespace

std::vector<Quote> KjvQuotes(std::string_view bibleText, size_t maxLength) {
  std::vector<Verse> verses;
  std::string chapter;
  for (const std::string& line : SplitLines(bibleText)) {
    if (line.empty()) continue;
    if (line.size() > 2 && line[0] == ' ' && line[1] == ' ') {
      size_t k = 2;
      while (k < line.size() && std::isdigit(static_cast<unsigned char>(line[k]))) ++k;
      if (k == 2 || k >= line.size() || line[k] != ' ' || chapter.empty()) continue;
      verses.push_back({chapter, line.substr(2, k - 2), CollapseBlanks(line.substr(k + 1))});
    } else {
      chapter = CollapseBlanks(line);
    }
  }
  std::vector<Quote> out;
  bool freshStart = true;  // the verse begins a sentence
  for (size_t v = 0; v < verses.size(); ++v) {
    const Verse& verse = verses[v];
    if (v > 0 && verses[v - 1].chapter != verse.chapter) freshStart = true;
    bool opensUpper = !verse.text.empty() && IsUpper(verse.text[0]);
    bool nextContinues = v + 1 < verses.size() && verses[v + 1].chapter == verse.chapter &&
                         !verses[v + 1].text.empty() && !IsUpper(verses[v + 1].text[0]);
    std::string rest;
    std::vector<std::string> sentences = Sentences(verse.text, &rest);
    bool endsClosed = rest.empty();
    std::vector<std::string> whole = sentences;
    if (!(freshStart && opensUpper) && !whole.empty()) whole.erase(whole.begin());
    if (endsClosed && nextContinues && !whole.empty() && !sentences.empty() && whole.back() == sentences.back())
      whole.pop_back();
    freshStart = endsClosed && !nextContinues;
    if (whole.empty()) continue;

    std::string book = verse.chapter.substr(0, verse.chapter.rfind(' '));
    std::string ref = verse.chapter + ":" + verse.number;
    std::string all;
    for (const std::string& s : whole) all += (all.empty() ? "" : " ") + s;
    std::vector<std::string> texts;
    if (all.size() <= maxLength) texts.push_back(all);
    else
      for (const std::string& s : whole)
        if (s.size() <= maxLength) texts.push_back(s);
    for (const std::string& t : texts) {
      Quote q;
      q.text = t;
      q.author = ref;
      q.topic = VerseTopic(book, t);
      q.package = "bible-kjv-text";
      q.place = "/usr/lib/bible.data, " + ref;
      q.tier = TierOfBook(book);
      out.push_back(std::move(q));
    }
  }
  return out;
}

// --- Rules ---

namespace {

// The word or one of its inflections is on one of the lists.
bool OnLists(const std::string& word, std::initializer_list<const std::set<std::string>*> lists) {
  std::string w = Lower(word);
  if (w.empty()) return false;
  auto blocked = [&](const std::string& s) {
    if (s.size() < 2) return false;
    for (const auto* l : lists)
      if (l->count(s)) return true;
    return false;
  };
  if (blocked(w)) return true;
  for (const char* suffix : {"'s", "s", "es", "ed", "d", "eth", "th", "est", "st", "ing", "ly"}) {
    std::string sx(suffix);
    if (w.size() < sx.size() + 3 || w.compare(w.size() - sx.size(), sx.size(), sx) != 0) continue;
    std::string stem = w.substr(0, w.size() - sx.size());
    if (blocked(stem) || blocked(stem + "e")) return true;
    size_t m = stem.size();
    if (m >= 4 && stem[m - 1] == stem[m - 2] && blocked(stem.substr(0, m - 1))) return true;
  }
  return false;
}

// The first run of letters of a text on the lists, or "".
std::string FirstListed(const std::string& text, std::initializer_list<const std::set<std::string>*> lists) {
  std::string run;
  for (size_t k = 0; k <= text.size(); ++k) {
    char c = k < text.size() ? text[k] : ' ';
    bool inner = c == '\'' && !run.empty() && k + 1 < text.size() && IsLetter(text[k + 1]);
    if (IsLetter(c) || inner) {
      run.push_back(c);
      continue;
    }
    if (!run.empty() && OnLists(run, lists)) return run;
    run.clear();
  }
  return "";
}

}  // namespace

namespace {
const words::BlockList* sharedList = nullptr;
bool SharedBlocks(const std::string& word) { return sharedList && sharedList->Blocks(Lower(word)); }
}  // namespace

void UseSharedBlockList(const words::BlockList* list) { sharedList = list; }

bool IsBlockedWord(const std::string& word) {
  return SharedBlocks(word) || OnLists(word, {&levels::BlockList(), &QuoteBlockList()});
}

namespace {
// The first run of letters of a text on the shared list, or "".
std::string FirstShared(const std::string& text) {
  std::string run;
  for (size_t k = 0; k <= text.size(); ++k) {
    char c = k < text.size() ? text[k] : ' ';
    if (IsLetter(c)) {
      run.push_back(c);
      continue;
    }
    if (!run.empty() && SharedBlocks(run)) return run;
    run.clear();
  }
  return "";
}
}  // namespace

std::string DevilFault(const std::string& text, const std::string& headword) {
  for (const std::string* s : {&headword, &text}) {
    if (std::string w = FirstListed(*s, {&levels::BlockList(), &QuoteBlockList(), &DevilBlockList()}); !w.empty())
      return "the word \"" + w + "\" is on the dictionary's block list";
    if (std::string w = FirstShared(*s); !w.empty()) return "the word \"" + w + "\" is on the block list";
  }
  return "";
}

std::string QuoteFault(const std::string& text, bool caseKnown) {
  if (text.size() < 20) return "shorter than 20 characters";
  if (text.size() > 150) return "longer than 150 characters";
  for (char c : text) {
    bool ok = IsLetter(c) || (c >= '0' && c <= '9') || c == ' ' ||
              std::string_view(".,;:'\"!?()-").find(c) != std::string_view::npos;
    if (!ok) return std::string("holds the character '") + c + "'";
  }
  if (text.front() == ' ' || text.back() == ' ') return "a blank at an end";
  if (text.find("  ") != std::string::npos) return "a doubled blank";
  size_t firstLetter = text.find_first_not_of("\"'(");
  if (firstLetter == std::string::npos || (caseKnown && !IsUpper(text[firstLetter])))
    return "does not begin with a capital";
  char last = text.back();
  if (last == '"' || last == ')' || last == '\'') last = text[text.size() - 2];
  if (last != '.' && last != '?' && last != '!') return "does not end a sentence";
  if (std::count(text.begin(), text.end(), '"') % 2 != 0) return "unbalanced quotation marks";
  if (std::count(text.begin(), text.end(), '(') != std::count(text.begin(), text.end(), ')'))
    return "unbalanced brackets";
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(' ', start);
    std::string word = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (word.size() > 16) return "the word \"" + word + "\" is longer than 16 characters";
    for (size_t k = 0; k + 1 < word.size(); ++k)
      if (caseKnown && IsUpper(word[k]) && IsUpper(word[k + 1])) return "the word \"" + word + "\" is in capitals";
    // Each run of letters (and inner apostrophes) against the block list.
    std::string run;
    for (size_t k = 0; k <= word.size(); ++k) {
      char c = k < word.size() ? word[k] : ' ';
      if (IsLetter(c) || (c == '\'' && !run.empty() && k + 1 < word.size() && IsLetter(word[k + 1]))) {
        run.push_back(c);
        continue;
      }
      if (!run.empty() && IsBlockedWord(run)) return "the word \"" + run + "\" is on the block list";
      run.clear();
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  std::string low = Lower(text);
  for (const char* phrase : {"strange woman", "strong drink", "lie with", "lay with", "go in unto", "went in unto"})
    if (low.find(phrase) != std::string::npos) return std::string("holds \"") + phrase + "\"";
  return "";
}

std::string TopicFault(const std::string& topic) {
  std::string run;
  for (size_t k = 0; k <= topic.size(); ++k) {
    char c = k < topic.size() ? topic[k] : ' ';
    if (IsLetter(c)) {
      run.push_back(c);
      continue;
    }
    if (!run.empty() && IsBlockedWord(run)) return "\"" + topic + "\" is on the block list";
    run.clear();
  }
  return "";
}

std::string VerseTopic(const std::string& book, const std::string& text) {
  static const std::array<std::pair<const char*, const char*>, 71> kTable{{
      {"wisdom", "Wisdom"},       {"wise", "Wisdom"},          {"fool", "Folly"},         {"fools", "Folly"},
      {"foolish", "Folly"},       {"folly", "Folly"},          {"knowledge", "Knowledge"},
      {"understanding", "Knowledge"},
      {"instruction", "Learning"}, {"learn", "Learning"},      {"learning", "Learning"},  {"anger", "Anger"},
      {"wrath", "Anger"},         {"angry", "Anger"},          {"tongue", "Speech"},      {"lips", "Speech"},
      {"mouth", "Speech"},        {"words", "Speech"},         {"speak", "Speech"},       {"pride", "Pride"},
      {"proud", "Pride"},         {"humble", "Humility"},      {"lowly", "Humility"},     {"rich", "Wealth"},
      {"riches", "Wealth"},       {"poor", "Wealth"},          {"gold", "Wealth"},        {"silver", "Wealth"},
      {"money", "Wealth"},        {"friend", "Friendship"},    {"neighbour", "Friendship"}, {"slothful", "Work"},
      {"sluggard", "Work"},       {"diligent", "Work"},        {"labour", "Work"},        {"work", "Work"},
      {"love", "Love"},           {"joy", "Joy"},              {"glad", "Joy"},           {"merry", "Joy"},
      {"rejoice", "Joy"},         {"praise", "Praise"},        {"sing", "Praise"},        {"song", "Praise"},
      {"trust", "Trust"},         {"hope", "Hope"},            {"fear", "Fear"},          {"mercy", "Mercy"},
      {"peace", "Peace"},         {"truth", "Truth"},          {"light", "Light"},
      {"righteous", "Righteousness"},
      {"righteousness", "Righteousness"}, {"judgment", "Justice"}, {"just", "Justice"},    {"heart", "Heart"},
      {"son", "Family"},          {"father", "Family"},        {"mother", "Family"},      {"children", "Family"},
      {"time", "Time"},           {"season", "Time"},          {"heaven", "Creation"},    {"earth", "Creation"},
      {"sea", "Creation"},        {"sun", "Creation"},         {"waters", "Creation"},    {"king", "Kings"},
      {"way", "The Way"},         {"god", "Faith"},            {"lord", "Faith"},
  }};
  std::set<std::string> words;
  std::string run;
  for (size_t k = 0; k <= text.size(); ++k) {
    char c = k < text.size() ? text[k] : ' ';
    if (IsLetter(c)) {
      run.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    } else {
      if (!run.empty()) words.insert(run);
      run.clear();
    }
  }
  for (const auto& [key, topic] : kTable)
    if (words.count(key)) return topic;
  if (book == "Proverbs") return "Wisdom";
  if (book == "Ecclesiastes") return "Life";
  if (book == "Psalms") return "Praise";
  if (book == "Job") return "Patience";
  return "Faith";
}

std::string TitleCase(const std::string& word) {
  std::string out = word;
  bool start = true;
  for (char& c : out) {
    if (IsLetter(c)) {
      c = start ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
                : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      start = false;
    } else {
      start = c == ' ' || c == '-';
    }
  }
  return out;
}

}  // namespace quotescg
