// Anchors the native platform library; its code lives in sdl/, sqlite/ and curl/.
namespace corvana {
const char* nativePlatformName() {
    return "sdl2";
}
}  // namespace corvana
