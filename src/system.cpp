// Anchors the system library; the system's code lives in the folders beside.
namespace corvana {
const char* systemName() {
    return "corvana";
}
}  // namespace corvana
