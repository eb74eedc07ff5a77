// The words no level may hold, shared by the level generators (which never draw them) and checkers (which fail a level
// that has one).
#pragma once
#include <set>
#include <string>

namespace levels {

// Words a family game does not show, whatever the word list says: profanity, slurs, sexual and bodily terms,
// drugs, violence against people.
inline const std::set<std::string>& BlockList() {
  static const std::set<std::string> words{
      "anal",    "anus",    "arse",    "ass",     "bastard", "bitch",   "bollock", "boob",    "bra",     "breast",
      "butt",    "buttock", "clit",    "cocaine", "cock",    "condom",  "coke",    "crack",   "crap",    "crotch",
      "cunt",    "damn",    "dick",    "dildo",   "dope",    "dyke",    "fag",     "faggot",  "fart",    "feces",
      "fuck",    "gay",     "genital", "groin",   "gun",     "heroin",  "hooker",  "hump",    "jizz",    "junkie",
      "kike",    "knob",    "lesbian", "meth",    "nigger",  "nipple",  "opium",   "orgasm",  "pee",     "penis",
      "piss",    "poop",    "porn",    "prick",   "pube",    "pubis",   "pussy",   "queer",   "rape",    "rectum",
      "scrotum", "semen",   "sex",     "shit",    "slut",    "sperm",   "spunk",   "testis",  "tit",     "turd",
      "twat",    "udder",   "urine",   "vagina",  "vulva",   "wank",    "whore",   "womb",    "bum",     "colon",
      "bowel",   "stool",   "vomit",   "pus",     "tampon",  "corpse",  "noose",   "coffin",  "bomb",    "pistol",
      "rifle",   "bullet",  "grenade", "dagger",  "rectal",  "marijuana", "hashish", "weed",  "pot",     "booze",
      "gin",     "vodka",   "whiskey", "whisky",  "rum",     "beer",    "wine",    "liquor",  "cigar",   "tobacco",
      "cigarette", "ovary", "uterus",  "cervix",  "foreskin", "hymen",  "labia",   "perineum", "prostate", "urethra",
      "bladder", "teat",    "loin",    "loins",   "gonad",   "phallus", "coccyx",  "nazi",    "slave",   "negro",
      "gook",    "spic",    "wop",     "chink",   "jap",     "paki",    "coon",    "redneck", "honky",   "hussy",
      "nude",    "naked",   "hell",    "catheter", "enema",  "drunk",   "diaper",  "sin",     "devil",   "demon",
      "bogy",    "stripper", "brothel", "casino", "morgue",  "prison",  "gallows", "scalp",   "gut",     "guts",
      "ghetto",  "harem",   "steroid", "opiate",  "narcotic", "sedative", "toxin", "poison",  "corset",  "bikini",
      // Words whose most frequent WordNet sense is harmless or missing, though players read them by the other.
      "drug",    "arsenic", "carcass", "slum",    "manure",  "bourbon", "clitoris", "uteri",  "testes"};
  return words;
}

}  // namespace levels
