# Starting the game and the headless road, without SDL: a build without the front end still
# has a holdline that plays from the title to a battle's result.
holdline_game_library(shell holdline_game)
