#pragma once
// Replacements for the library functions whose work in C could run long enough to hold
// the game, since the instruction hook never fires inside them: string.find, match,
// gmatch and gsub match patterns with steps counted against the run's budget;
// string.rep refuses a result larger than the sandbox may hold at once (and returns an
// empty text at once); table.move refuses a range larger than a table can be. And
// math.random draws from the game's seeded generator, so that a run with the same seed
// and input plays the same; math.randomseed is gone, since content must not reseed it.

struct lua_State;

namespace cid {

class LuaBoundedLibrary {
public:
    // With the string, table and math library tables on the stack at these indices.
    static void Install(lua_State* lua, int string, int table, int math);
};

}  // namespace cid
