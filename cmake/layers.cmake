# The floors of the house and what each may include: a folder under src/ may
# include its own headers and those of the folders listed for it, nothing
# else. Arrows point down only; the sections do not include each other.
#
#   shell
#   entry  selection  analysis  review  charts     (the sections)
#   widgets
#   program -------------- books
#   screen                 ratings
#                          season
#   platform
#   common                 (pure helpers every floor may use)
set(QUENTARO_LAYERS common platform screen season ratings books program widgets
    entry selection analysis review charts shell tools)

set(LAYER_ALLOWS_common "")
set(LAYER_ALLOWS_platform "common")
set(LAYER_ALLOWS_screen "platform;common")
set(LAYER_ALLOWS_season "common")
# The Elo ratings and the verdict's statistics: pure, on the season's values.
set(LAYER_ALLOWS_ratings "season;common")
# The season ledger (SQLite) sits on the season files; its report on the ratings.
set(LAYER_ALLOWS_books "ratings;season;common")
# The program holds the open ledger (books sits on ratings and season: no cycle).
set(LAYER_ALLOWS_program "screen;season;books;platform;common")
set(LAYER_ALLOWS_widgets "program;screen;season;platform;common")
set(QUENTARO_SECTIONS entry selection analysis review charts)
foreach(section ${QUENTARO_SECTIONS})
  set(LAYER_ALLOWS_${section} "widgets;program;screen;season;books;platform;common")
endforeach()
set(LAYER_ALLOWS_shell "${QUENTARO_SECTIONS};widgets;program;screen;season;books;platform;common")
# The command-line tools under tools/ read and write the season's files.
set(LAYER_ALLOWS_tools "season;ratings;books;platform;common")
