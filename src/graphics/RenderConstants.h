// Mode words of the renderer: pixel-mode bits that drawing rules return, the render modes
// the user picks (ORs of those bits), display modes (what is drawn besides the particles)
// and colour modes. The values are published to scripts and stored in preferences.
#pragma once

// Pixel-mode bits: how one particle is drawn.
constexpr unsigned int PMODE_NONE = 0x00000000;
constexpr unsigned int PMODE_FLAT = 0x00000001;   // plain pixel
constexpr unsigned int PMODE_BLOB = 0x00000002;   // pixel with a soft halo
constexpr unsigned int PMODE_BLUR = 0x00000004;   // 7 x 7 blended blur
constexpr unsigned int PMODE_GLOW = 0x00000008;   // additive glow
constexpr unsigned int PMODE_SPARK = 0x00000010;  // flickering cross
constexpr unsigned int PMODE_FLARE = 0x00000020;  // flare by speed
constexpr unsigned int PMODE_LFLARE = 0x00000040; // long flare by speed
constexpr unsigned int PMODE_ADD = 0x00000080;    // additive pixel
constexpr unsigned int PMODE_BLEND = 0x00000100;  // blended pixel
constexpr unsigned int PSPEC_STICKMAN = 0x00000200;

// Options.
constexpr unsigned int NO_DECO = 0x00001000;  // decoration colour not applied to the particle
constexpr unsigned int DECO_FIRE = 0x00002000; // decoration colour applied to the fire colour

// Fire modes.
constexpr unsigned int FIRE_ADD = 0x00010000;
constexpr unsigned int FIRE_BLEND = 0x00020000;

// Effects.
constexpr unsigned int EFFECT_GRAVIN = 0x01000000;
constexpr unsigned int EFFECT_GRAVOUT = 0x02000000;
constexpr unsigned int EFFECT_LINES = 0x04000000;
constexpr unsigned int EFFECT_DBGLINES = 0x08000000;

// Masks over a mode word.
constexpr unsigned int PMODE = 0x00000FFF;
constexpr unsigned int OPTIONS = 0x0000F000;
constexpr unsigned int FIREMODE = 0x00FF0000;
constexpr unsigned int EFFECT = 0xFF000000;

// Render modes offered to the user.
constexpr unsigned int RENDER_EFFE = OPTIONS | PSPEC_STICKMAN | EFFECT | PMODE_SPARK | PMODE_FLARE | PMODE_LFLARE; // 0xFF00F270
constexpr unsigned int RENDER_FIRE = OPTIONS | PSPEC_STICKMAN | PMODE_ADD | PMODE_BLEND | FIREMODE;                // 0x00FFF380
constexpr unsigned int RENDER_GLOW = OPTIONS | PSPEC_STICKMAN | PMODE_GLOW | PMODE_ADD | PMODE_BLEND;              // 0x0000F388
constexpr unsigned int RENDER_BLUR = OPTIONS | PSPEC_STICKMAN | PMODE_BLUR | PMODE_ADD | PMODE_BLEND;              // 0x0000F384
constexpr unsigned int RENDER_BLOB = OPTIONS | PSPEC_STICKMAN | PMODE_BLOB | PMODE_ADD | PMODE_BLEND;              // 0x0000F382
constexpr unsigned int RENDER_BASC = OPTIONS | PSPEC_STICKMAN | PMODE_ADD | PMODE_BLEND | EFFECT_LINES | PMODE_FLAT; // 0x0400F381
constexpr unsigned int RENDER_NONE = OPTIONS | PSPEC_STICKMAN | PMODE_FLAT;                                        // 0x0000F201

static_assert(RENDER_EFFE == 0xFF00F270u, "render mode value is published");
static_assert(RENDER_FIRE == 0x00FFF380u, "render mode value is published");
static_assert(RENDER_GLOW == 0x0000F388u, "render mode value is published");
static_assert(RENDER_BLUR == 0x0000F384u, "render mode value is published");
static_assert(RENDER_BLOB == 0x0000F382u, "render mode value is published");
static_assert(RENDER_BASC == 0x0400F381u, "render mode value is published");
static_assert(RENDER_NONE == 0x0000F201u, "render mode value is published");

// Display modes.
constexpr unsigned int DISPLAY_AIRC = 0x00000001;
constexpr unsigned int DISPLAY_AIRP = 0x00000002;
constexpr unsigned int DISPLAY_AIRV = 0x00000004;
constexpr unsigned int DISPLAY_AIRH = 0x00000008;
constexpr unsigned int DISPLAY_AIR = 0x0000000F; // any air mode
constexpr unsigned int DISPLAY_WARP = 0x00000010;
constexpr unsigned int DISPLAY_PERS = 0x00000020;
constexpr unsigned int DISPLAY_EFFE = 0x00000040; // published; draws nothing differently

// Colour modes.
constexpr unsigned int COLOUR_DEFAULT = 0x00000000;
constexpr unsigned int COLOUR_HEAT = 0x00000001;
constexpr unsigned int COLOUR_LIFE = 0x00000002;
constexpr unsigned int COLOUR_GRAD = 0x00000004;
constexpr unsigned int COLOUR_BASC = 0x00000008;
