#pragma once
// The whole floor opened the way purchases would, at mid-table levels: every band, every press
// machine at level 2 and every print machine open at level 5, quality paper bought and money to
// spare. A full factory to look at (the desktop client's --full-factory) and to time (the
// benchmarks).

namespace presswork::automation {

// False (with a warning) when the factory is not up yet.
bool OpenFullFactory();

}  // namespace presswork::automation
