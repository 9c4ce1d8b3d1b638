// Anchors the game library so it links before every folder has sources.
namespace brindlecove {
int GameLibraryAnchor() { return 0; }
}  // namespace brindlecove
