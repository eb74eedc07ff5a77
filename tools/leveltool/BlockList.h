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
      "drug",    "arsenic", "carcass", "slum",    "manure",  "bourbon", "clitoris", "uteri",  "testes",  "torture",
      "stab",    "maim",    "gore",    "gibbet",  "hanged",  "heist",   "hijack",  "thong",   "cider",   "lager",
      "retard",  "bullshit", "negroid", "panties", "knickers", "brassiere", "sexual", "mistress", "loony",
      "weirdo",  "satanic", "hellish", "stupid",  "idiotic", "hangover", "gunfire", "gunshot", "gunner",  "bomber",
      "hearse",  "gravestone", "deadly", "impale", "drown",  "smoker",  "bosom",   "nappy",   "hag",     "sexuality",
      "sexually", "sexist", "sexism",  "pornography", "obscene", "obscenity", "lewd", "virginity", "seduce",
      "seduction", "seductive", "flirt", "flirtation", "fondle", "spank", "flog", "underpants", "nakedness",
      "terrorist", "terrorize", "psychopath", "midget", "cripple", "leper", "hillbilly", "heathen", "infidel",
      "damnation", "damnedest", "deathbed", "tombstone", "graveyard", "freaking", "orgy",  "orgies",  "smut",
      "buxom",   "kinky",   "geld",    "pyre",    "offed",   "herpes",  "molest",  "pallbearer", "undertaker",
      "embalm",  "exhume",  "mutilate", "kneecapping", "bludgeon", "detonate", "detonation", "armament", "gambler",
      "celibate", "abuser",  "addict",  "cyanide", "masochist", "impotence", "bigamist", "cannibalism", "polygamous",
      "polygamy", "miscarriage", "psychedelic", "cremate", "autopsy", "carnal", "bartender", "barman", "distiller",
      "overdose", "vaginal", "syphilis", "castrate", "negligee", "interred", "interring", "excrete", "roulette",
      "ashtray",
      "carouse", "drinker", "laxative", "impotent", "scanties", "stoning", "explosive"};
  return words;
}

// Everyday words the WordNet rule would block by a sense a player does not read first: a chocolate bar, a round of
// a game, a sea shell, a rice paddy. The rule never lists them; the hand list above can still.
inline const std::set<std::string>& KeepList() {
  static const std::set<std::string> words{
      "bar", "blank", "blockbuster", "boomerang", "booster", "bravo", "bubbly", "buns", "canister", "caper",
      "chalk", "clown", "conjugation", "crank", "crease", "croak", "cuckoo", "defunct", "dummy", "erase", "exit",
      "expiry", "extinction", "fell", "filler", "firecracker", "firework", "fool", "generic", "goof", "goofy",
      "groggy", "guinea", "halter", "hash", "honk", "hood", "infraction", "knocker", "knuckles", "lame", "leaky",
      "luscious", "lush", "mace", "maroon", "mate", "mellow", "monumental", "multiplication", "naughty", "nick",
      "nightgown", "nip", "paddy", "pellet", "petty", "pueblo", "punk", "quiche", "round", "rummy", "runner", "sap",
      "shell", "shrinkage", "skyrocket", "sling", "slug", "sob", "sour", "sparkler", "spicy", "spirits", "steamy",
      "sticker", "stinger", "taco", "tart", "tartar", "throwaway", "trash", "vault", "versed", "zany"};
  return words;
}

// Words SCOWL has that a general player does not know or would not call a word, though WordNet knows them: plurals of
// pronouns, interjections and letters, Greek letters, archaic words, crossword fill, comparisons of words that take
// none ("realer", "lefter"), plurals of words that have none ("peaces") and verbs made of nouns that nobody says
// ("hayed", "strawed"). Always on the odd-words list; a review of the shipped levels' words found them.
inline const std::set<std::string>& OddList() {
  static const std::set<std::string> words{
      "abler", "absents", "actives", "ahs", "alibied", "alibiing", "aliened", "ands", "apter", "aptest", "ashed",
      "awing", "balder", "bani", "barer", "beaned", "bedder", "bedlams", "bewared", "bewaring", "binned", "birched",
      "birded", "boated", "bulletined", "buts", "byes", "cacaos", "calk", "caped", "castled", "chi", "circuited",
      "coloreds", "cox", "coyer", "daises", "danker", "dearths", "dimer", "direr", "dos", "doth", "dourer", "drys",
      "ebonies", "ere", "eta", "ethnics", "feted", "fliest", "fluxed", "fogy", "formals", "foxed", "foxier",
      "gamed", "gamest", "geed", "gees", "geneses", "genii", "gentles", "gonged", "gooses", "guyed", "haled",
      "haler", "hared", "hath", "hayed", "hes", "hided", "hims", "hipper", "hove", "hows", "hubbubs", "huger",
      "hymned", "idlest", "ifs", "infix", "instanced", "iota", "jigged", "kappa", "keened", "ken", "kited", "lade",
      "laded", "lades", "lamed", "lamer", "larded", "larked", "laxest", "lefter", "liker", "likest", "limed",
      "limper", "lorded", "maizes", "mas", "mes", "mete", "metes", "mien", "miens", "mooned", "moused", "mouses",
      "muter", "necked", "negatived", "negativing", "nerved", "newsy", "noes", "noised", "non", "oft", "ohs",
      "okaying", "onuses", "ova", "overs", "pap", "pas", "payed", "peaces", "perter", "phi", "podded", "pokey",
      "preambled", "psi", "qua", "ranker", "rawer", "realer", "reals", "rebated", "repleting", "rho", "riced",
      "rices", "rifer", "roomed", "routeing", "sades", "sager", "sagest", "sames", "scanted", "sharking", "shes",
      "shoaled", "sic", "sicks", "sieved", "silents", "sizer", "skein", "slaked", "slier", "sliest", "snailed",
      "snugs", "soling", "sop", "souping", "spaded", "sparer", "spatting", "spited", "spreed", "staled", "stater",
      "strawed", "sublimes", "sunup", "tau", "thee", "thems", "theta", "thine", "thou", "thous", "thy", "tided",
      "totted", "treeing", "triter", "trued", "trues", "tubed", "twigged", "ums", "unman", "unmans", "unsay",
      "unsays", "vagabonded", "vaguer", "verier", "weeing", "weer", "wees", "weest", "whys", "wilier", "wirier",
      "wive", "wryer", "yakked", "yens", "yeses", "yous", "zanies", "zeta", "graffito", "mesdames",
      "podding", "ricing", "wigging", "chinning", "priding", "leaguing", "loyaler", "swellest", "someones", "gentries",
      "fifteens", "costings", "beloveds", "crazies", "salmons", "offings", "censused", "garaging", "barbing", "balded",
      "stablest"};
  return words;
}

// Everyday words that WordNet lacks, so the odd-words rule would take them: never odd.
inline const std::set<std::string>& KnownWords() {
  static const std::set<std::string> words{
      "commonest", "handsomest", "remotest", "severest", "sincerest",
      "ahoy",     "amid",      "amoral",    "blindingly", "bookmarked", "ceasefire", "cornflakes", "crunchy",
      "fixable",  "goodnight", "gosh",      "hers",       "inexplicably", "juiced",  "juicing",    "multitasking",
      "ouch",     "overate",   "overeaten", "punchline",  "reconnect",  "reconnected", "reconnecting", "reconnects",
      "redraw",   "rewind",    "scapegoated", "showcased", "showcasing", "sweaty",   "toolkit",    "trapdoor",
      "whew",     "whoa",      "yuck"};
  return words;
}

}  // namespace levels
