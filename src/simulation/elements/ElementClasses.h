// The element classes, one per element number 0-172 (the numbers are in ElementNumbers.h).
// Each class's constructor fills its record; a class with rules of its own declares them
// here and defines them in its own file.
//
// Classes in element-number order, by sections of 25 numbers:
//   [SECTION] 0-24: NONE to CNCT
//   [SECTION] 25-49: DSTW to PLSM
//   [SECTION] 50-74: ETRD to PCLN
//   [SECTION] 75-99: HSWC to PIPE
//   [SECTION] 100-124: FRZZ to WIFI
//   [SECTION] 125-149: FILT to SOAP
//   [SECTION] 150-172: NBHL to PSNS
#pragma once
#include "simulation/Element.h"
#include "simulation/elements/ElementNumbers.h"

// {==== [SECTION] 0-24: NONE to CNCT ====

class Element_NONE : public Element
{
public:
	Element_NONE();
	static PixelBuffer* icon(int tool, int width, int height);
};

class Element_DUST : public Element
{
public:
	Element_DUST();
};

class Element_WATR : public Element
{
public:
	Element_WATR();
	static int update(UPDATE_FUNC_ARGS);
};

class Element_OIL : public Element
{
public:
	Element_OIL();
};

class Element_FIRE : public Element
{
public:
	Element_FIRE();
	static int create(CREATE_FUNC_ARGS);
	// The burning rule of fire, lava and plasma; sparks, neutrons and photons run it first.
	static int update(UPDATE_FUNC_ARGS);
	// Its melting and quenching while heat is not simulated; t is the burning element.
	static int updateLegacy(UPDATE_FUNC_ARGS, int t);
	static int graphics(GRAPHICS_FUNC_ARGS);
	// The look of the flames: colour k of a gradient of RGB byte triples (clamped to its last
	// colour; none when the gradient is missing), with fire alpha 255 and pixel mode mode.
	static void flameLook(const std::vector<unsigned char>& gradient, int k, int mode, int* pixel_mode,
		int* colr, int* colg, int* colb, int* firea, int* firer, int* fireg, int* fireb);
};

class Element_STNE : public Element
{
public:
	Element_STNE();
};

class Element_LAVA : public Element
{
public:
	Element_LAVA();
	static int heatTransition(HEAT_TRANSITION_FUNC_ARGS);
	static int create(CREATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_GUNP : public Element
{
public:
	Element_GUNP();
};

class Element_NITR : public Element
{
public:
	Element_NITR();
};

class Element_CLNE : public Element
{
public:
	Element_CLNE();
	static int update(UPDATE_FUNC_ARGS);
	// The copying every cloner and the converter share. What is never taken up depends on who
	// looks: all pass over the cloners and the figures, the powered cloners over sparks and the
	// spark metals too, the converter over itself (and it keeps no memory of melted matter).
	enum class Picker { Cloner, PoweredCloner, Converter };
	// ctype is something to make: an enabled element, for LIFE with its variant 0-23 in tmp.
	static bool hasProduct(const Simulation* sim, const Particle& p);
	// Takes ctype (and tmp for LIFE, and for cloners LAVA) from the 3 x 3 block, own pixel
	// included, energy particles first; the last pick wins.
	static void chooseCtype(Simulation* sim, int i, int x, int y, Picker picker);
	// One particle of ctype at a random pixel of the 3 x 3 block (a bolt only 1 time in 30).
	static void emit(Simulation* sim, int i, int x, int y);
};

class Element_GAS : public Element
{
public:
	Element_GAS();
};

class Element_PLEX : public Element
{
public:
	Element_PLEX();
};

class Element_GOO : public Element
{
public:
	Element_GOO();
	static int update(UPDATE_FUNC_ARGS);
};

class Element_ICEI : public Element
{
public:
	Element_ICEI();
	static int update(UPDATE_FUNC_ARGS);
	static int heatTransition(HEAT_TRANSITION_FUNC_ARGS);
	static int create(CREATE_FUNC_ARGS);
};

class Element_METL : public Element
{
public:
	Element_METL();
};

class Element_SPRK : public Element
{
public:
	Element_SPRK();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_SNOW : public Element
{
public:
	Element_SNOW();
	static int update(UPDATE_FUNC_ARGS);
};

class Element_WOOD : public Element
{
public:
	Element_WOOD();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_NEUT : public Element
{
public:
	Element_NEUT();
	static int create(CREATE_FUNC_ARGS);
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
	// Makes n / 50 (1 to 340) particles of type at (x, y), each at temperature; every attempt
	// raises the pressure of that cell by 6. Returns 0.
	static int BurstDeuterium(Simulation* sim, int n, int x, int y, float temperature, int type);
};

class Element_PLUT : public Element
{
public:
	Element_PLUT();
	static int update(UPDATE_FUNC_ARGS);
};

class Element_PLNT : public Element
{
public:
	Element_PLNT();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_ACID : public Element
{
public:
	Element_ACID();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
	// Acid or caustic gas i eats neighbour n by n's hardness; 1 when i itself was used up.
	static int Dissolve(Simulation* sim, int i, int n);
	// Acid or caustic gas i beside a cloner: 1 when it was weak enough to die there.
	static int KilledOnCloner(Simulation* sim, int i);
	static int create(CREATE_FUNC_ARGS);
};

class Element_VOID : public Element
{
public:
	Element_VOID();
};

class Element_WTRV : public Element
{
public:
	Element_WTRV();
	static int update(UPDATE_FUNC_ARGS);
	static int heatTransition(HEAT_TRANSITION_FUNC_ARGS);
};

class Element_CNCT : public Element
{
public:
	Element_CNCT();
};

// }====

// {==== [SECTION] 25-49: DSTW to PLSM ====

class Element_DSTW : public Element
{
public:
	Element_DSTW();
	static int update(UPDATE_FUNC_ARGS);
};

class Element_SALT : public Element
{
public:
	Element_SALT();
};

class Element_SLTW : public Element
{
public:
	Element_SLTW();
	static int update(UPDATE_FUNC_ARGS);
	static int heatTransition(HEAT_TRANSITION_FUNC_ARGS);
};

class Element_DMND : public Element
{
public:
	Element_DMND();
};

class Element_BMTL : public Element
{
public:
	Element_BMTL();
	static int update(UPDATE_FUNC_ARGS);
	static int pressureTransition(PRESSURE_TRANSITION_FUNC_ARGS);
};

class Element_BRMT : public Element
{
public:
	Element_BRMT();
	static int update(UPDATE_FUNC_ARGS);
	static int heatTransition(HEAT_TRANSITION_FUNC_ARGS);
};

class Element_PHOT : public Element
{
public:
	Element_PHOT();
	static int create(CREATE_FUNC_ARGS);
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_URAN : public Element
{
public:
	Element_URAN();
	static int update(UPDATE_FUNC_ARGS);
};

class Element_WAX : public Element
{
public:
	Element_WAX();
};

class Element_MWAX : public Element
{
public:
	Element_MWAX();
};

class Element_PSCN : public Element
{
public:
	Element_PSCN();
};

class Element_NSCN : public Element
{
public:
	Element_NSCN();
};

class Element_LNTG : public Element
{
public:
	Element_LNTG();
};

class Element_INSL : public Element
{
public:
	Element_INSL();
};

class Element_BHOL : public Element
{
public:
	Element_BHOL();
};

class Element_WHOL : public Element
{
public:
	Element_WHOL();
};

class Element_RBDM : public Element
{
public:
	Element_RBDM();
};

class Element_LRBD : public Element
{
public:
	Element_LRBD();
};

class Element_NTCT : public Element
{
public:
	Element_NTCT();
	// Shared by both semiconductors: they cool towards room temperature.
	static int update(UPDATE_FUNC_ARGS);
};

class Element_SAND : public Element
{
public:
	Element_SAND();
};

class Element_GLAS : public Element
{
public:
	Element_GLAS();
	static int update(UPDATE_FUNC_ARGS);
	static int create(CREATE_FUNC_ARGS);
};

class Element_PTCT : public Element
{
public:
	Element_PTCT();
};

class Element_BGLA : public Element
{
public:
	Element_BGLA();
};

class Element_THDR : public Element
{
public:
	Element_THDR();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_PLSM : public Element
{
public:
	Element_PLSM();
	static int create(CREATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

// }====

// {==== [SECTION] 50-74: ETRD to PCLN ====

class Element_ETRD : public Element
{
public:
	Element_ETRD();
};

class Element_NICE : public Element
{
public:
	Element_NICE();
};

class Element_NBLE : public Element
{
public:
	Element_NBLE();
	static int update(UPDATE_FUNC_ARGS);
};

class Element_BTRY : public Element
{
public:
	Element_BTRY();
	static int update(UPDATE_FUNC_ARGS);
};

class Element_LCRY : public Element
{
public:
	Element_LCRY();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

struct Stickman;

class Element_STKM : public Element
{
public:
	Element_STKM();
	static int create(CREATE_FUNC_ARGS);
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
	// Sets a figure's legs and commands up from particle i.
	static void InitLegs(Simulation* sim, Stickman* figure, int i);
	// One step of figure particle i (players and fighters); 1 when the particle is gone.
	static int StepFigure(Stickman* figure, Simulation* sim, int i, int x, int y, int surround_space, int nt, Particle* parts, int pmap[YRES][XRES]);
	// What touching pixel (x, y) does to the figure of particle i.
	static void TouchPixel(Simulation* sim, Stickman* figure, int i, int x, int y);
};

class Element_SWCH : public Element
{
public:
	Element_SWCH();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_SMKE : public Element
{
public:
	Element_SMKE();
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_DESL : public Element
{
public:
	Element_DESL();
};

class Element_COAL : public Element
{
public:
	Element_COAL();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
	static int create(CREATE_FUNC_ARGS);
};

class Element_LO2 : public Element
{
public:
	Element_LO2();
};

class Element_O2 : public Element
{
public:
	Element_O2();
	static int update(UPDATE_FUNC_ARGS);
	// A forced particle of element t at a random pixel of the 3 x 3 block around (x, y) with
	// the temperature given: the bursts of the fusing gases. Its index, or -1.
	static int CreateAround(Simulation* sim, int x, int y, int t, float temp);
};

class Element_INWR : public Element
{
public:
	Element_INWR();
};

class Element_YEST : public Element
{
public:
	Element_YEST();
	static int update(UPDATE_FUNC_ARGS);
};

class Element_DYST : public Element
{
public:
	Element_DYST();
};

class Element_THRM : public Element
{
public:
	Element_THRM();
};

class Element_GLOW : public Element
{
public:
	Element_GLOW();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_BRCK : public Element
{
public:
	Element_BRCK();
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_CFLM : public Element
{
public:
	Element_CFLM();
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_FIRW : public Element
{
public:
	Element_FIRW();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
	// The way up for a rocket of gravity g: against the gravity at (x, y), or a random way when
	// there is next to none. False when even that is nothing (g 0).
	static bool launchDirection(Simulation* sim, int x, int y, float g, float* gx, float* gy);
	// Rocket i at (x, y) bursts into forty embers of one colour (0xRRGGBB); shared by FWRK.
	static void burst(Simulation* sim, int i, int x, int y, int colour);
};

class Element_FUSE : public Element
{
public:
	Element_FUSE();
	static int update(UPDATE_FUNC_ARGS);
	static int create(CREATE_FUNC_ARGS);
};

class Element_FSEP : public Element
{
public:
	Element_FSEP();
	static int update(UPDATE_FUNC_ARGS);
	// Burning fuse, shared by FSEP and FUSE: plasma in slot i, and plasma shed around (x, y).
	static void burnOut(Simulation* sim, int i, int x, int y);
	static void shedPlasma(Simulation* sim, int x, int y);
	static int create(CREATE_FUNC_ARGS);
};

class Element_AMTR : public Element
{
public:
	Element_AMTR();
	static int update(UPDATE_FUNC_ARGS);
};

class Element_BCOL : public Element
{
public:
	Element_BCOL();
	static int create(CREATE_FUNC_ARGS);
};

class Element_PCLN : public Element
{
public:
	Element_PCLN();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
	// The powered cloners' emission (PBCN uses it too): photons in all eight directions, life
	// into the whole block, anything else as the plain cloners emit it.
	static void emit(Simulation* sim, int i, int x, int y);
};

// }====

// {==== [SECTION] 75-99: HSWC to PIPE ====

class Element_HSWC : public Element
{
public:
	Element_HSWC();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_IRON : public Element
{
public:
	Element_IRON();
	static int update(UPDATE_FUNC_ARGS);
};

class Element_MORT : public Element
{
public:
	Element_MORT();
	static int create(CREATE_FUNC_ARGS);
	static int update(UPDATE_FUNC_ARGS);
};

class Element_LIFE : public Element
{
public:
	Element_LIFE();
	static int create(CREATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_DLAY : public Element
{
public:
	Element_DLAY();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_CO2 : public Element
{
public:
	Element_CO2();
	static int update(UPDATE_FUNC_ARGS);
};

class Element_DRIC : public Element
{
public:
	Element_DRIC();
};

class Element_CBNW : public Element
{
public:
	Element_CBNW();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_STOR : public Element
{
public:
	Element_STOR();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_PVOD : public Element
{
public:
	Element_PVOD();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_CONV : public Element
{
public:
	Element_CONV();
	static int update(UPDATE_FUNC_ARGS);
};

class Element_CAUS : public Element
{
public:
	Element_CAUS();
	static int update(UPDATE_FUNC_ARGS);
};

class Element_LIGH : public Element
{
public:
	Element_LIGH();
	static int create(CREATE_FUNC_ARGS);
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
	// One pixel of a bolt segment: a new particle of element t there, or the reason the segment
	// ends. Returns whether the segment goes on.
	static bool placeBoltPoint(Simulation* sim, int x, int y, int t, int temp, int life, int tmp, int tmp2, bool last);
	// A segment from (x1, y1) to (x2, y2), one placeBoltPoint per pixel, the last one flagged.
	static void drawBolt(Simulation* sim, int x1, int y1, int x2, int y2, int t, int temp, int life, int tmp, int tmp2);
};

class Element_TESC : public Element
{
public:
	Element_TESC();
	static int create(CREATE_FUNC_ARGS);
};

class Element_DEST : public Element
{
public:
	Element_DEST();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_SPNG : public Element
{
public:
	Element_SPNG();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
	// Soaks up one unit of the liquid in map entry r at (nx, ny) into held, while held is
	// below limit, by its chance out of f. Shared by SPNG and GEL.
	static void soak(Simulation* sim, int r, int nx, int ny, long long f, int limit, int& held);
};

class Element_RIME : public Element
{
public:
	Element_RIME();
	static int update(UPDATE_FUNC_ARGS);
};

class Element_FOG : public Element
{
public:
	Element_FOG();
	static int update(UPDATE_FUNC_ARGS);
};

class Element_BCLN : public Element
{
public:
	Element_BCLN();
	static int update(UPDATE_FUNC_ARGS);
};

class Element_LOVE : public Element
{
public:
	Element_LOVE();
};

class Element_DEUT : public Element
{
public:
	Element_DEUT();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_WARP : public Element
{
public:
	Element_WARP();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
	static int create(CREATE_FUNC_ARGS);
};

class Element_PUMP : public Element
{
public:
	Element_PUMP();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
	static int create(CREATE_FUNC_ARGS);
};

class Element_FWRK : public Element
{
public:
	Element_FWRK();
	static int update(UPDATE_FUNC_ARGS);
};

class Element_PIPE : public Element
{
public:
	Element_PIPE();
	static int create(CREATE_FUNC_ARGS);
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
	// Moves the load of pipe i onwards (at most two hops per frame).
	static void PassAlong(Simulation* sim, int i, int depth, int startIndex);
	// The three transfers of a load: particle into pipe, pipe into particle, pipe to pipe.
	static void TakeFromParticle(const Particle& source, Particle& pipe);
	static void GiveToParticle(Simulation* sim, Particle& pipe, Particle& target);
	static void PassToPipe(Particle& from, Particle& to);
	// A load's tmp and ctype ride in the two spare float words as raw bits, so every integer
	// survives the trip; whoever fills or reads a load (STOR, motion, the HUD) uses these.
	// The words are only ever moved as bytes, never through float registers.
	static void StoreLoadInt(float& word, int value);
	static int LoadInt(const float& word);
};

// }====

// {==== [SECTION] 100-124: FRZZ to WIFI ====

class Element_FRZZ : public Element
{
public:
	Element_FRZZ();
	static int update(UPDATE_FUNC_ARGS);
};

class Element_FRZW : public Element
{
public:
	Element_FRZW();
	static int update(UPDATE_FUNC_ARGS);
	static int create(CREATE_FUNC_ARGS);
};

class Element_GRAV : public Element
{
public:
	Element_GRAV();
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_BIZR : public Element
{
public:
	Element_BIZR();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
	static int create(CREATE_FUNC_ARGS);
};

class Element_BIZRG : public Element
{
public:
	Element_BIZRG();
};

class Element_BIZRS : public Element
{
public:
	Element_BIZRS();
};

class Element_INST : public Element
{
public:
	Element_INST();
};

class Element_ISOZ : public Element
{
public:
	Element_ISOZ();
};

class Element_ISZS : public Element
{
public:
	Element_ISZS();
	// Shared by ISOZ and ISZS.
	static int update(UPDATE_FUNC_ARGS);
};

class Element_PRTI : public Element
{
public:
	Element_PRTI();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
	// Channel of a portal at temp (kelvin): 100 K per channel, clamped to 0..100.
	static int Channel(float temp);
	// A product of three rand() values, wrapping instead of overflowing: the sparkle seeds.
	static int RandomSeedWord();
	// The drawing answer both portal kinds share: their fire colour and gravity effect differ.
	static int PortalLook(int red, int blue, int effect, int* pixel_mode, int* firea, int* firer, int* fireg, int* fireb);
};

class Element_PRTO : public Element
{
public:
	Element_PRTO();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_PSTE : public Element
{
public:
	Element_PSTE();
};

class Element_PSTS : public Element
{
public:
	Element_PSTS();
};

class Element_ANAR : public Element
{
public:
	Element_ANAR();
	static int update(UPDATE_FUNC_ARGS);
};

class Element_VINE : public Element
{
public:
	Element_VINE();
	static int update(UPDATE_FUNC_ARGS);
	// Keeps in tmp2 the highest temperature above 350 K; shared by VINE and PLNT.
	static void rememberHeat(Particle& part);
};

class Element_INVIS : public Element
{
public:
	Element_INVIS();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_116 : public Element
{
public:
	Element_116();
};

class Element_SPAWN2 : public Element
{
public:
	Element_SPAWN2();
};

class Element_SPAWN : public Element
{
public:
	Element_SPAWN();
};

class Element_SHLD1 : public Element
{
public:
	Element_SHLD1();
	// The rule of all four shield levels, each by its row of a table.
	static int update(UPDATE_FUNC_ARGS);
	// Makes shield particle i at (x, y) level t, cooling down for 7 frames.
	static void raise(Simulation* sim, int i, int x, int y, int t);
	// New SHLD1 in every empty pixel around (x, y), given `life` unless it is negative.
	static void growAround(Simulation* sim, int x, int y, int life);
	// A new SHLD1 at empty (nx, ny) from shield i at (x, y), which drops to the second level.
	static void bud(Simulation* sim, int i, int x, int y, int nx, int ny);
};

class Element_SHLD2 : public Element
{
public:
	Element_SHLD2();
};

class Element_SHLD3 : public Element
{
public:
	Element_SHLD3();
};

class Element_SHLD4 : public Element
{
public:
	Element_SHLD4();
};

class Element_LOLZ : public Element
{
public:
	Element_LOLZ();
};

class Element_WIFI : public Element
{
public:
	Element_WIFI();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

// }====

// {==== [SECTION] 125-149: FILT to SOAP ====

class Element_FILT : public Element
{
public:
	Element_FILT();
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_ARAY : public Element
{
public:
	Element_ARAY();
	static int update(UPDATE_FUNC_ARGS);
};

class Element_BRAY : public Element
{
public:
	Element_BRAY();
	static int create(CREATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_STKM2 : public Element
{
public:
	Element_STKM2();
	static int update(UPDATE_FUNC_ARGS);
};

class Element_BOMB : public Element
{
public:
	Element_BOMB();
	static int update(UPDATE_FUNC_ARGS);
};

class Element_C5 : public Element
{
public:
	Element_C5();
	static int update(UPDATE_FUNC_ARGS);
};

class Element_SING : public Element
{
public:
	Element_SING();
	static int update(UPDATE_FUNC_ARGS);
	static int create(CREATE_FUNC_ARGS);
};

class Element_QRTZ : public Element
{
public:
	Element_QRTZ();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
	static int create(CREATE_FUNC_ARGS);
};

class Element_PQRT : public Element
{
public:
	Element_PQRT();
	static int create(CREATE_FUNC_ARGS);
};

class Element_EMP : public Element
{
public:
	Element_EMP();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_BREC : public Element
{
public:
	Element_BREC();
	static int update(UPDATE_FUNC_ARGS);
};

class Element_ELEC : public Element
{
public:
	Element_ELEC();
	static int create(CREATE_FUNC_ARGS);
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_ACEL : public Element
{
public:
	Element_ACEL();
	static int update(UPDATE_FUNC_ARGS);
};

class Element_DCEL : public Element
{
public:
	Element_DCEL();
	static int update(UPDATE_FUNC_ARGS);
	// Shared by ACEL and DCEL.
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_BANG : public Element
{
public:
	Element_BANG();
	static int update(UPDATE_FUNC_ARGS);
};

class Element_IGNT : public Element
{
public:
	Element_IGNT();
	static int create(CREATE_FUNC_ARGS);
	static int update(UPDATE_FUNC_ARGS);
};

class Element_BOYL : public Element
{
public:
	Element_BOYL();
	static int update(UPDATE_FUNC_ARGS);
};

class Element_GEL : public Element
{
public:
	Element_GEL();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_TRON : public Element
{
public:
	// tmp bits; the direction sits in bits 5-6, the hue in bits 7-15.
	static constexpr int HEAD = 1;
	static constexpr int NO_GROWTH = 2;
	static constexpr int MOVED = 4;      // made in a higher slot this frame: skips one update
	static constexpr int NO_FADING = 8;
	static constexpr int DEAD_END = 16;
	static constexpr int STEADY = 65536; // no random turns; a blocked head tries both sides
	static constexpr int HUE_COLOURS = 32;

	Element_TRON();
	static int create(CREATE_FUNC_ARGS);
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
	// Whether a head may count the pixel holding map entry v as free: a particle that will
	// have died within age frames counts.
	static bool isPassable(Simulation* sim, int v, int age);
	// Free pixels ahead of (x, y) in direction d within length, with the room to either side.
	static int measureRoom(Simulation* sim, int x, int y, int d, int length);
	// A new head at (x, y) taking over from head p, facing d; false when it cannot be made.
	static bool spawnHead(Simulation* sim, int x, int y, int p, int d);
	// 0xRRGGBB of hues 0, 16, ... 496 (HUE_COLOURS entries), built once for every simulation.
	static const int* hueTable();
};

class Element_TTAN : public Element
{
public:
	Element_TTAN();
	static int update(UPDATE_FUNC_ARGS);
};

class Element_EXOT : public Element
{
public:
	Element_EXOT();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
	static int create(CREATE_FUNC_ARGS);
};

class Element_146 : public Element
{
public:
	Element_146();
};

class Element_EMBR : public Element
{
public:
	Element_EMBR();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_H2 : public Element
{
public:
	Element_H2();
	static int update(UPDATE_FUNC_ARGS);
	// The burst of hydrogen and noble gas fusing at (x, y): a neutron, 1 in electronChance an
	// electron, a photon of the colour given and plasma, all at the temperature given.
	static void FusionBurst(Simulation* sim, int x, int y, float temp, int electronChance, int photonColour);
};

class Element_SOAP : public Element
{
public:
	Element_SOAP();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
	// Link bits of a bubble skin particle's ctype.
	static constexpr int SKIN = 1;
	static constexpr int FORWARD = 2;  // tmp names the next particle
	static constexpr int BACKWARD = 4; // tmp2 names the previous one
	// The partner that particle i's FORWARD or BACKWARD link names, or -1 when i lacks that link
	// or it is broken: the index is off the array, the partner is not soap, or it does not link
	// back. Saves, scripts and the property editor can put anything in tmp and tmp2.
	static int Linked(const Particle* parts, int i, int link);
	// Linked, and a broken link is dropped from i.
	static int Follow(Particle* parts, int i, int link);
	// Links a to b: forward when b has no backward link, else backward when b has no forward one.
	static void LinkPair(Particle* parts, int a, int b);
	static int create(CREATE_FUNC_ARGS);
};

// }====

// {==== [SECTION] 150-172: NBHL to PSNS ====

class Element_NBHL : public Element
{
public:
	Element_NBHL();
	static int update(UPDATE_FUNC_ARGS);
};

class Element_NWHL : public Element
{
public:
	Element_NWHL();
	static int update(UPDATE_FUNC_ARGS);
};

class Element_MERC : public Element
{
public:
	Element_MERC();
	static int update(UPDATE_FUNC_ARGS);
	static int create(CREATE_FUNC_ARGS);
};

class Element_PBCN : public Element
{
public:
	Element_PBCN();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_GPMP : public Element
{
public:
	Element_GPMP();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_CLST : public Element
{
public:
	Element_CLST();
	static int update(UPDATE_FUNC_ARGS);
	static int create(CREATE_FUNC_ARGS);
};

class Element_WIRE : public Element
{
public:
	Element_WIRE();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_GBMB : public Element
{
public:
	Element_GBMB();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_FIGH : public Element
{
public:
	Element_FIGH();
	static int create(CREATE_FUNC_ARGS);
	static int update(UPDATE_FUNC_ARGS);
};

class Element_FRAY : public Element
{
public:
	Element_FRAY();
	static int update(UPDATE_FUNC_ARGS);
};

class Element_REPL : public Element
{
public:
	Element_REPL();
	static int update(UPDATE_FUNC_ARGS);
};

class Element_PPIP : public Element
{
public:
	Element_PPIP();
	// A spark from PSCN (on), NSCN (off) or INST (reverse) reached the PPIP at (x, y): flags the
	// request on the whole connected powered pipe.
	static void SignalConnected(Simulation* sim, int x, int y, int source);
};

class Element_DTEC : public Element
{
public:
	Element_DTEC();
	static int create(CREATE_FUNC_ARGS);
	static int update(UPDATE_FUNC_ARGS);
	// Sparks the idle conductors within two pixels of sensor i (DTEC, TSNS and PSNS).
	static void sensorSpark(Simulation* sim, int i, int x, int y);
	// A range sensor's first steps (DTEC, TSNS): caps its range, and when it saw something
	// in the last frame (life 1), clears that and sparks.
	static void sparkWhatWasSeen(Simulation* sim, int i, int x, int y);
};

class Element_DMG : public Element
{
public:
	Element_DMG();
	static int update(UPDATE_FUNC_ARGS);
	// Shared by DMG and BOMB.
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_TSNS : public Element
{
public:
	Element_TSNS();
	static int update(UPDATE_FUNC_ARGS);
};

class Element_VIBR : public Element
{
public:
	Element_VIBR();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_BVBR : public Element
{
public:
	Element_BVBR();
};

class Element_CRAY : public Element
{
public:
	Element_CRAY();
	static int update(UPDATE_FUNC_ARGS);
	// Decoration colour 0xFFRRGGBB of a light mask, for the beam behind a filter.
	static unsigned int spectrumColour(int mask);
};

class Element_PSTN : public Element
{
public:
	Element_PSTN();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
	// Positions a push line examines at most.
	static constexpr int MAX_LINE = 611;
	// Records the line from (x, y) along (dx, dy) for a push or a pull by amount, taking at
	// most limit particles and stopping at walls and at the stop element (0: none); the count
	// of positions to move, or of empty pixels when the line was cut short (0: no move).
	static int scanPushLine(Simulation* sim, int x, int y, int dx, int dy, int limit, int amount, bool pull, int stop);
	// Moves the line from (x, y) by amount pixels along (dx, dy), or pulls it back against the
	// step; a frame at (x, y) on the first level moves its whole bar. The distance moved.
	static int pushLine(Simulation* sim, int x, int y, int dx, int dy, int limit, int amount, bool pull, int stop,
		bool sticky, bool firstLevel);
};

class Element_FRME : public Element
{
public:
	Element_FRME();
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_GOLD : public Element
{
public:
	Element_GOLD();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_TUNG : public Element
{
public:
	Element_TUNG();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
	static int create(CREATE_FUNC_ARGS);
};

class Element_PSNS : public Element
{
public:
	Element_PSNS();
	static int update(UPDATE_FUNC_ARGS);
};

// }====

// One freshly built record of each element class, in element-number order.
std::vector<Element> BuildElementList();
