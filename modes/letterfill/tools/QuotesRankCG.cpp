// How likely a reader keeps a citation of Webster's 1913 dictionary as a cryptogram quote (see QuotesCG.h): the
// pool draws its further citations by this score. Readers keep a general statement that stands alone, present
// tense and about people at large, a whole line of verse or a moralist's maxim; they reject an opening that points
// outside the line (a pronoun, "And", "But", "Which", "Thus", "There"), a scene, a past-tense narrative, a phrase
// without a verb, rare words and a line that only shows how the headword is used.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>

#include "modes/letterfill/tools/QuotesCG.h"
#include "modes/letterfill/tools/QuotesTextCG.h"
#include "shell/CommonStrings.h"

namespace quotescg {

namespace {

// The size test comes first because w.size() - tail.size() would wrap round for a word shorter
// than its ending.
bool EndsWith(const std::string& w, std::string_view tail) {
  return w.size() >= tail.size() && w.compare(w.size() - tail.size(), tail.size(), tail) == 0;
}

using List = std::set<std::string, std::less<>>;

// A citation's words as tokens: a letter, then letters and apostrophes ("world's", "'tis" gives "tis").
std::vector<std::string> Tokens(const std::string& text) {
  std::vector<std::string> out;
  std::string cur;
  // Runs one step past the end and reads a blank there, so a word that ends the text is still
  // pushed.
  for (size_t k = 0; k <= text.size(); ++k) {
    char c = k < text.size() ? text[k] : ' ';
    // An apostrophe counts only once a word has begun, so opening quotes are dropped while a
    // closing one stays on the token until Plain cuts it. Hyphens and digits split: "well-known"
    // gives two tokens.
    if (IsLetter(c) || (c == '\'' && !cur.empty())) {
      cur.push_back(c);
    } else {
      if (!cur.empty()) out.push_back(cur);
      cur.clear();
    }
  }
  return out;
}

// The lower-case word of a token, without trailing apostrophes.
std::string Plain(const std::string& token) {
  // Tokens begin with a letter, so stripping apostrophes from one of them cannot leave an empty
  // word.
  std::string w = Common::Lower(token);
  while (!w.empty() && w.back() == '\'') w.pop_back();
  return w;
}

bool InList(const std::set<std::string>& list, const std::string& w) { return list.count(w) > 0; }

// A word of a list or a regular form of one ("times", "loved", "lovest", "happily").
bool Listed(const std::set<std::string>& list, const std::string& w) {
  // The word itself is tried first, then its possessive, then each ending in turn; the first stem
  // found in the list decides. The list is matched by exact spelling, so the callers pass
  // lower-case words.
  if (InList(list, w)) return true;
  if (EndsWith(w, "'s") && InList(list, w.substr(0, w.size() - 2))) return true;
  // Each pair is an ending to cut and the letters to put back. "loved" loses "ed" and gives "lov",
  // which fails, then the next pair gives "lov" + "e" = "love".
  static const std::pair<const char*, const char*> kEndings[] = {
      {"s", ""},    {"es", ""},  {"ed", ""},   {"ed", "e"}, {"d", ""},  {"ing", ""}, {"ing", "e"}, {"ies", "y"},
      {"ied", "y"}, {"eth", ""}, {"eth", "e"}, {"est", ""}, {"st", ""}, {"er", ""},  {"ly", ""},
  };
  for (const auto& [tail, add] : kEndings) {
    std::string_view t(tail);
    // At least three letters must remain before the ending, so "bed" is not read as "b" + "ed".
    // "uses" is too short for "es" but passes with "s" and gives "use".
    if (!EndsWith(w, t) || w.size() <= t.size() + 2) continue;
    std::string stem = w.substr(0, w.size() - t.size());
    if (InList(list, stem + add)) return true;
    // Undoes a doubled last letter, for endings that put nothing back: "stopped" gives "stopp",
    // then "stop".
    if (*add == '\0' && stem.size() >= 3 && stem.back() == stem[stem.size() - 2] &&
        InList(list, stem.substr(0, stem.size() - 1)))
      return true;
  }
  return false;
}

}  // namespace

// --- The words the score reads ---

SayingWords SayingWords::From(const std::vector<std::string>& scowl35, const std::vector<std::string>& scowl50,
                              const std::vector<std::string>& scowl70, const std::vector<std::string_view>& index,
                              std::string_view verbExc) {
  // Builds everything the score looks up: three word lists, a count of uses for each part of
  // speech, and the irregular verb forms. Nothing is reported on bad input; lines that don't fit
  // are passed over.
  SayingWords out;
  out.common_.insert(scowl35.begin(), scowl35.end());
  out.usual_.insert(scowl50.begin(), scowl50.end());
  out.known_.insert(scowl70.begin(), scowl70.end());
  // The order of index matters: noun, verb, adjective. Files after the third are ignored, and a
  // missing one leaves its map empty, so Uses then gives 0 for every word of that part.
  std::map<std::string, int>* parts[] = {&out.noun_, &out.verb_, &out.adjective_};
  for (size_t part = 0; part < index.size() && part < 3; ++part) {
    for (std::string_view line : LinesOf(index[part])) {
      // Lines that start with a blank hold no entry.
      if (line.empty() || line[0] == ' ') continue;
      // "lemma pos synset_cnt p_cnt [pointers] sense_cnt tagsense_cnt offsets...": the tagged senses say how
      // often the word is used as this part of speech.
      std::vector<std::string> f = BlankTokens(line);
      if (f.size() < 4) continue;
      // The pointer symbols push the later fields to the right, so the place of tagsense_cnt
      // depends on their number: with 2 pointers it is field 5 + 2 = 7, with none it is field 5.
      size_t pointers = static_cast<size_t>(std::atoi(f[3].c_str()));
      // A line cut short before tagsense_cnt is skipped. One is added to the count when it is
      // stored, so that a listed word with no tagged sense holds 1 and stays distinct from an
      // absent word.
      if (f.size() <= 5 + pointers) continue;
      (*parts[part])[f[0]] = std::atoi(f[5 + pointers].c_str()) + 1;
    }
  }
  // Each line is an inflected form, a blank and its base form, such as "went go". Further bases on
  // the line are dropped, and emplace keeps the first entry when a form occurs twice.
  for (std::string_view line : LinesOf(verbExc)) {
    size_t blank = line.find(' ');
    if (blank == std::string_view::npos || blank == 0) continue;
    // With no second blank, end is npos and is passed on as the length, which takes the rest of
    // the line.
    size_t end = line.find(' ', blank + 1);
    out.irregular_.emplace(std::string(line.substr(0, blank)),
                           std::string(line.substr(blank + 1, end == std::string_view::npos ? end : end - blank - 1)));
  }
  return out;
}

// This and the next two run the same test on different lists, so a regular form counts wherever
// its stem is listed.
bool SayingWords::Common(const std::string& w) const { return Listed(common_, w); }
bool SayingWords::Usual(const std::string& w) const { return Listed(usual_, w); }
bool SayingWords::Known(const std::string& w) const { return Listed(known_, w); }

// Gives 0 for a word not listed as this part of speech, otherwise its tagged senses plus one. A
// result above 1 therefore means at least one tagged use.
int SayingWords::Uses(const std::map<std::string, int>& part, const std::string& w) {
  auto it = part.find(w);
  return it == part.end() ? 0 : it->second;
}

// Many stems are both noun and verb; the more used part wins, and a tie goes to the verb. A stem
// that is no verb at all fails even when it is no noun either.
bool SayingWords::Verbish(const std::string& stem) const {
  int v = Uses(verb_, stem);
  return v > 0 && v >= Uses(noun_, stem);
}

// Guesses from spelling and the word just before, without parsing: the first word that passes one
// of the tests settles it. Expects lower-case words as Plain makes them; an empty list gives
// false.
bool SayingWords::HasFiniteVerb(const std::vector<std::string>& w) const {
  // These count wherever they stand, with no look at the word before. Contractions are listed
  // whole because Tokens keeps an inner apostrophe, while "'tis" arrives as "tis".
  static const List kAux{"let",   "is",      "are",     "am",     "art",    "was",      "were",  "wast",
                            "wert",  "hath",    "has",     "have",   "hast",   "doth",     "does",  "do",
                            "dost",  "did",     "didst",   "will",   "wilt",   "shall",    "shalt", "may",
                            "mayst", "can",     "canst",   "must",   "should", "shouldst", "would", "wouldst",
                            "could", "couldst", "might",   "cannot", "can't",  "won't",    "tis",   "twas",
                            "it's",  "i'm",     "there's", "that's", "what's", "he's",     "she's"};
  static const List kSubject{"i", "we", "you", "they", "thou", "ye", "he", "she", "it", "who", "which", "that"};
  static const List kModal{"will",  "wilt",  "shall",  "shalt", "may",  "can", "must", "should", "would",
                              "could", "might", "cannot", "do",    "does", "did", "doth", "let"};
  // Before these a word in -s is a plural noun, not a verb.
  static const List kDeterminer{"the", "a",   "an",  "his",   "her",   "their", "my", "your", "our", "thy", "its",
                                   "of",  "and", "all", "these", "those", "with",  "in", "to",   "no",  "such"};
  // Endings of a verb's forms and what they take from the stem: "loveth", "lovest"; "loves"; "loved".
  using Ending = std::pair<const char*, const char*>;
  static const Ending kSecondPerson[] = {{"eth", ""}, {"eth", "e"}, {"est", ""}, {"est", "e"}, {"st", ""}};
  // "ies" with "y" turns "carries" into "carry", which cutting "s" or "es" alone would miss.
  static const Ending kThirdPerson[] = {{"s", ""}, {"es", ""}, {"ies", "y"}};
  static const Ending kPastTense[] = {{"ed", ""}, {"ed", "e"}, {"d", ""}, {"ied", "y"}};
  for (size_t k = 0; k < w.size(); ++k) {
    const std::string& word = w[k];
    std::string before = k ? w[k - 1] : "";
    if (kAux.count(word)) return true;
    // An irregular form counts if its base has at least one tagged use as a verb: "went" leads to
    // "go". Forms in -en, such as "broken", are left out since they are mostly participles and
    // make no sentence by themselves.
    if (auto it = irregular_.find(word); it != irregular_.end() && !EndsWith(word, "en") && Uses(verb_, it->second) > 1)
      return true;
    // "loveth" fails as "lov" and passes as "love". The adjective test keeps superlatives out:
    // "coolest" gives "cool", which is a verb but also an adjective, so it is not taken for a verb
    // form.
    for (const auto& [tail, add] : kSecondPerson) {
      if (!EndsWith(word, tail)) continue;
      std::string stem = word.substr(0, word.size() - std::string_view(tail).size()) + add;
      if (Uses(verb_, stem) > 0 && Uses(adjective_, stem) == 0) return true;
    }
    // The length test leaves out short words such as "his" and "its". At the start of the text
    // before is empty, so no determiner blocks the word there.
    if (word.size() > 3 && !kDeterminer.count(before))
      for (const auto& [tail, add] : kThirdPerson)
        if (EndsWith(word, tail) && Verbish(word.substr(0, word.size() - std::string_view(tail).size()) + add))
          return true;
    // A word in -ed is often a participle, so it counts only right after a subject or "and": "we
    // loved" passes, "a man loved by all" does not pass here.
    if (word.size() > 4 && (kSubject.count(before) || before == "and"))
      for (const auto& [tail, add] : kPastTense)
        if (EndsWith(word, tail) && Uses(verb_, word.substr(0, word.size() - std::string_view(tail).size()) + add) > 0)
          return true;
    // The bare form needs a subject before it, as in "we hope". "that", "which" and "it" are left
    // out because they seldom take a bare verb: "that hope" is more likely a noun with its
    // pointer.
    if (Uses(verb_, word) > 0 &&
        ((kSubject.count(before) && before != "that" && before != "which" && before != "it") || kModal.count(before)))
      return true;
    // With no word before it to help, the opening word must be used as a verb at least as often as
    // a noun.
    if (k == 0 && Verbish(word)) return true;  // an imperative
  }
  return false;
}

// --- The score ---

std::string GcideHeadword(const Quote& q) {
  // The headword stands between the last ", " and the last " #" of the place. In "Dictionary, love
  // #3" the comma is at 10 and the mark at 16, so 4 letters from 12 are taken: "love".
  size_t comma = q.place.rfind(", ");
  size_t mark = q.place.rfind(" #");
  // The last test keeps the length below from wrapping round when " #" comes before the comma.
  // Other packages get an empty headword, which SayingOdds accepts.
  if (q.package != kGcideSource || comma == std::string::npos || mark == std::string::npos || mark < comma + 2)
    return "";
  return q.place.substr(comma + 2, mark - comma - 2);
}

bool FunctionWord(const std::string& word) {
  // Pronouns, determiners, prepositions, conjunctions, auxiliaries and the adverbs of place, time and degree:
  // words that name nothing a topic could be about. ("Will", "Well", "Still", "Past" name something too.)
  static const List kWords{
      "a",        "about",  "above",   "after",   "again",   "against",    "ago",     "all",     "along",     "also",
      "although", "among",  "an",      "and",     "any",     "around",     "as",      "at",      "away",      "be",
      "because",  "been",   "before",  "behind",  "being",   "below",      "beneath", "beside",  "besides",   "between",
      "beyond",   "both",   "but",     "by",      "can",     "could",      "did",     "do",      "does",      "down",
      "during",   "each",   "either",  "else",    "enough",  "even",       "ever",    "every",   "except",    "for",
      "forth",    "from",   "had",     "has",     "have",    "he",         "hence",   "her",     "here",      "him",
      "his",      "hither", "how",     "i",       "if",      "in",         "into",    "is",      "it",        "its",
      "just",     "least",  "less",    "lest",    "let",     "many",       "may",     "me",      "might",     "mine",
      "more",     "most",   "much",    "must",    "my",      "naught",     "near",    "neither", "never",     "no",
      "none",     "nor",    "not",     "nothing", "now",     "o",          "of",      "off",     "oh",        "on",
      "one",      "only",   "or",      "other",   "ought",   "our",        "out",     "over",    "own",       "quite",
      "rather",   "round",  "same",    "shall",   "she",     "should",     "since",   "so",      "some",      "such",
      "than",     "that",   "the",     "their",   "them",    "then",       "thence",  "there",   "therefore", "these",
      "they",     "this",   "those",   "though",  "through", "throughout", "thus",    "thy",     "till",      "to",
      "too",      "toward", "towards", "under",   "unless",  "until",      "unto",    "up",      "upon",      "us",
      "very",     "was",    "we",      "were",    "what",    "when",       "whence",  "where",   "wherefore", "whether",
      "which",    "while",  "whilst",  "whither", "who",     "whom",       "whose",   "why",     "with",      "within",
      "without",  "would",  "yea",     "yet",     "you",     "your"};
  // Matches whole words in any letter case but not their inflected forms: "Whose" is found,
  // "others" is not.
  return kWords.count(Common::Lower(word)) > 0;
}

// Adds up weights for signs found in the text, its author and its headword. The result is
// log-odds, not a probability: 0 means even chances, and the starting -1.3 alone is about 21%.
// Higher is better, and a change to one weight shifts the ranking of every citation that shows the
// sign.
double SayingOdds(const std::string& text, const std::string& author, const std::string& headword,
                  const SayingWords& words) {
  static const List kOutsideOpening{
      "and",    "but",      "which",     "thus",    "there",   "then",    "so",      "now",    "here",      "yet",
      "or",     "nor",      "whereupon", "whence",  "hence",   "where",   "while",   "till",   "until",     "lest",
      "though", "although", "whether",   "whereat", "whereof", "wherein", "thither", "hither", "therefore", "besides"};
  // Tested only against the first word, and forgiven when a word of kRelative follows: "He that"
  // speaks of people at large, "He went" of someone outside the line.
  static const List kPointer{"he",    "she",  "it",  "they", "his",   "her",   "its",
                                "their", "them", "him", "this", "these", "those", "such"};
  static const List kRelative{"that", "who", "whom", "whose", "which"};
  static const List kPresent{"is",  "are", "am",   "hath",   "has",   "doth",  "does", "do",    "will", "shall",
                                "may", "can", "must", "cannot", "can't", "won't", "it's", "makes", "gives"};
  static const List kConditional{"should", "would", "could", "might"};
  // Irregular pasts only; regular ones in -ed are counted by their ending in the loop below, and
  // the two counts are added under one cap.
  static const List kPast{"was",  "were",  "had",   "did",  "came",    "went", "saw",   "said",  "made", "took",
                             "gave", "found", "stood", "sat",  "lay",     "ran",  "fell",  "began", "knew", "thought",
                             "told", "heard", "felt",  "left", "brought", "rode", "spoke", "wrote"};
  // A word in -ed after these is a passive or a perfect, not a narrative's past.
  static const List kBeforeParticiple{"is",   "are", "be",   "been", "being", "was",
                                         "were", "am",  "hath", "have", "has"};
  // Matched by exact spelling, without Listed, so a plural counts only if it is written here:
  // "minds" does, "hearts" does not.
  static const List kGeneral{
      "man",     "men",      "mankind",    "people",     "human",    "all",     "every",     "nothing",   "none",
      "never",   "always",   "whoever",    "whosoever",  "whatever", "nature",  "life",      "world",     "truth",
      "virtue",  "vice",     "wisdom",     "wise",       "fool",     "fools",   "folly",     "knowledge", "love",
      "friend",  "friends",  "friendship", "time",       "youth",    "age",     "heart",     "mind",      "minds",
      "soul",    "reason",   "passion",    "passions",   "good",     "evil",    "happiness", "happy",     "honest",
      "honesty", "pride",    "riches",     "wealth",     "poor",     "poverty", "fortune",   "hope",      "fear",
      "joy",     "sorrow",   "grief",      "anger",      "patience", "justice", "liberty",   "peace",     "war",
      "art",     "learning", "education",  "experience", "habit",    "custom",  "duty",      "fame",      "honour",
      "honor",   "glory",    "beauty",     "death"};
  static const List kPerson{"he", "she", "his", "her", "him", "they", "them", "their"};
  static const List kYou{"you", "your", "thou", "thy", "thee", "ye", "thine"};
  static const List kGeneralOpening{"men",    "man",  "mankind", "all",     "every",     "nothing",
                                       "none",   "no",   "who",     "whoever", "whosoever", "whatever",
                                       "nature", "life", "love",    "truth",   "virtue",    "wisdom"};
  // Looked up only after an opening "a" or "an", as in "A wise man".
  static const List kGeneralAfterA{"man", "wise", "fool", "good", "friend"};
  static const List kSuperlative{"most", "greatest", "best", "worst", "least"};
  // Essayists, moralists and the poets of maxims; and those whose citations tell a story or describe a thing
  // (novelists, historians, men of science, the epic and allegorical poets).
  static const List kMaximAuthors{"Samuel Johnson",
                                     "Benjamin Franklin",
                                     "Edmund Burke",
                                     "Jonathan Swift",
                                     "Francis Bacon",
                                     "John Locke",
                                     "Ralph Waldo Emerson",
                                     "Thomas Carlyle",
                                     "Richard Hooker",
                                     "Samuel Taylor Coleridge",
                                     "Henry Wadsworth Longfellow",
                                     "William Wordsworth",
                                     "William Cowper",
                                     "Alexander Pope",
                                     "Isaac Watts",
                                     "Sir Philip Sidney",
                                     "Thomas Fuller",
                                     "Edward Young",
                                     "Robert Burns",
                                     "John Ruskin",
                                     "Henry David Thoreau",
                                     "Oliver Wendell Holmes",
                                     "James Russell Lowell",
                                     "John Greenleaf Whittier",
                                     "Thomas Gray",
                                     "Lord George Gordon Byron",
                                     "Alfred Tennyson",
                                     "Robert Browning"};
  // Names must match the author string exactly. No author stands in both lists, and one in neither
  // leaves the score unchanged.
  static const List kStoryAuthors{"Sir Walter Scott",
                                     "Nathaniel Hawthorne",
                                     "Washington Irving",
                                     "Charles Dickens",
                                     "Thomas Babington Macaulay",
                                     "William Makepeace Thackeray",
                                     "George Eliot",
                                     "Sir Walter Raleigh",
                                     "Edward Gibbon",
                                     "Isaac Newton",
                                     "Robert Southey",
                                     "George Washington",
                                     "Thomas De Quincey",
                                     "Samuel Pepys",
                                     "Henry James",
                                     "Charles Darwin",
                                     "Robert Boyle",
                                     "William Tyndale",
                                     "Laurence Sterne",
                                     "John Henry Newman",
                                     "Herbert Spencer",
                                     "Horace Walpole",
                                     "Elizabeth Barrett Browning",
                                     "Matthew Arnold",
                                     "Edmund Spenser",
                                     "Ben Jonson",
                                     "John Milton"};

  std::vector<std::string> tokens = Tokens(text);
  // The code below reads w[0], so a text without a letter must leave here. Its -10 puts it far
  // behind the starting -1.3.
  if (tokens.empty()) return -10;
  std::vector<std::string> w;
  // w runs parallel to tokens, index for index: w serves the word lists, tokens keeps the capitals
  // that the search for names needs.
  for (const std::string& t : tokens) w.push_back(Plain(t));
  // Past the last word this gives an empty string, which is in none of the lists, so callers need
  // no bounds check.
  auto after = [&](size_t k) { return k + 1 < w.size() ? w[k + 1] : std::string(); };
  // Counts occurrences, not distinct words: "men" used twice counts 2.
  auto count = [&](const List& list) {
    return static_cast<int>(std::count_if(w.begin(), w.end(), [&](const std::string& x) { return list.count(x) > 0; }));
  };
  int pastParticiples = 0, persons = 0, rare = 0, names = 0;
  bool copula = false;
  for (size_t k = 0; k < w.size(); ++k) {
    // Looks only at the word directly before: "is loved" is not counted, "is well loved" is.
    if (EndsWith(w[k], "ed") && w[k].size() > 4 && !(k > 0 && kBeforeParticiple.count(w[k - 1]))) ++pastParticiples;
    // "he who" and "they that" mean anyone, so a person word followed by a relative does not
    // count.
    if (kPerson.count(w[k]) && !kRelative.count(after(k))) ++persons;
    // Single letters such as "a" and "i" are not judged.
    if (w[k].size() > 1 && !words.Usual(w[k])) ++rare;
    // The first word is skipped because its capital says nothing. Later capitals count only when
    // the word is unknown, so verse or old spelling with capitals on plain nouns is not taken for
    // names. One word can count as both rare and a name.
    if (k > 0 && IsUpper(tokens[k][0]) && tokens[k] != "I" && tokens[k] != "O" && !words.Known(w[k])) ++names;
    // Finds the shape of a definition or a maxim, as in "Brevity is the soul of wit".
    if ((w[k] == "is" || w[k] == "are") && (after(k) == "the" || after(k) == "a" || after(k) == "an" ||
                                            after(k) == "but" || after(k) == "not" || after(k) == "no"))
      copula = true;
  }
  // Closing quotes and brackets are cut from a copy so that the last character shows a question or
  // an exclamation even in quoted speech.
  std::string end = text;
  while (!end.empty() && (end.back() == '"' || end.back() == '\'' || end.back() == ')')) end.pop_back();
  bool holdsHeadword = false;
  // Headwords of one or two letters, or with a blank or hyphen, are not searched for; tokens are
  // single words of letters and apostrophes.
  if (headword.size() >= 3 && std::all_of(headword.begin(), headword.end(), IsLetter))
    for (const std::string& t : tokens) holdsHeadword = holdsHeadword || IsFormOf(t, headword);
  std::string head = Common::Lower(headword);
  // An empty headword, or one with anything but letters, counts as not common and costs 0.45
  // below.
  bool commonHeadword = !head.empty() && std::all_of(head.begin(), head.end(), IsLetter) && words.Common(head);
  const std::string& first = w[0];
  // Besides the listed openings, this takes "a" with a general noun or adjective, and a pronoun
  // with a relative, as in "They that".
  bool generalOpening =
      kGeneralOpening.count(first) || ((first == "a" || first == "an") && kGeneralAfterA.count(after(0))) ||
      ((first == "he" || first == "they" || first == "those" || first == "him") && kRelative.count(after(0)));

  // The weights of a logistic fit to the readers' verdicts on the first 1,400 citations the pool drew: the log-odds
  // that a reader keeps the citation.
  double odds = -1.3;
  // This list and kPointer share no word, so at most one of the two penalties applies.
  odds += kOutsideOpening.count(first) ? -0.45 : 0;
  // "He that" avoids this -0.75 and also earns the +0.75 for a general opening, which puts it 1.5
  // above a plain "He" before other weights.
  odds += kPointer.count(first) && !kRelative.count(after(0)) ? -0.75 : 0;
  odds += first == "for" ? 0.4 : 0;
  // Here and below, std::min caps a repeated sign so that a long text cannot outweigh the rest by
  // repetition alone.
  odds += 0.15 * std::min(count(kPresent), 2);
  // The cap covers both kinds of past together: at most 3 * 0.65 = 1.95 is taken off.
  odds -= 0.65 * std::min(count(kPast) + pastParticiples, 3);
  odds += count(kConditional) > 0 ? 0.15 : 0;
  odds += words.HasFiniteVerb(w) ? 0 : -0.95;
  // The largest gain from one sign, up to 1.95 at three words, equal to the most the past tense
  // can take off.
  odds += 0.65 * std::min(count(kGeneral), 3);
  odds -= 0.25 * std::min(persons, 3);
  odds -= 0.6 * std::min(rare, 2);
  odds -= 0.4 * std::min(names, 2);
  odds += 0.2 * std::min(count(kYou), 2);
  odds += !end.empty() && end.back() == '?' ? 0.15 : 0;
  odds += !end.empty() && end.back() == '!' ? 0.25 : 0;
  odds += kMaximAuthors.count(author) ? 0.5 : 0;
  odds += kStoryAuthors.count(author) ? -1.35 : 0;
  odds += tokens.size() >= 20 ? -0.5 : 0;
  odds += holdsHeadword ? -0.85 : 0;  // it shows how the headword is used
  odds += copula ? 0.45 : 0;
  odds += commonHeadword ? 0 : -0.45;
  odds += generalOpening ? 0.75 : 0;
  odds += std::find(w.begin(), w.end(), "than") != w.end() ? 0.45 : 0;
  // Read from the raw text, since the tokens hold no punctuation.
  odds += text.find_first_of(";:") != std::string::npos ? 0.45 : 0;
  odds += count(kSuperlative) > 0 ? 0.2 : 0;
  // "Wisdom is better than riches.", with an unlisted author, usual words and a common headword
  // not in the line: -1.3 + 0.15 for "is" + 1.3 for two general words + 0.75 for the opening +
  // 0.45 for "than" = 1.35, about 79%.
  return odds;
}

}  // namespace quotescg
