// The element classes, one per element number 0-172, and the element numbers.
// Each class's constructor fills its record; update and graphics are its rules, defined
// in the class's own file where the element has them.
#pragma once
#include "simulation/Element.h"

constexpr int PT_NONE = 0;
constexpr int PT_DUST = 1;
constexpr int PT_WATR = 2;
constexpr int PT_OIL = 3;
constexpr int PT_FIRE = 4;
constexpr int PT_STNE = 5;
constexpr int PT_LAVA = 6;
constexpr int PT_GUNP = 7;
constexpr int PT_NITR = 8;
constexpr int PT_CLNE = 9;
constexpr int PT_GAS = 10;
constexpr int PT_PLEX = 11;
constexpr int PT_GOO = 12;
constexpr int PT_ICEI = 13;
constexpr int PT_METL = 14;
constexpr int PT_SPRK = 15;
constexpr int PT_SNOW = 16;
constexpr int PT_WOOD = 17;
constexpr int PT_NEUT = 18;
constexpr int PT_PLUT = 19;
constexpr int PT_PLNT = 20;
constexpr int PT_ACID = 21;
constexpr int PT_VOID = 22;
constexpr int PT_WTRV = 23;
constexpr int PT_CNCT = 24;
constexpr int PT_DSTW = 25;
constexpr int PT_SALT = 26;
constexpr int PT_SLTW = 27;
constexpr int PT_DMND = 28;
constexpr int PT_BMTL = 29;
constexpr int PT_BRMT = 30;
constexpr int PT_PHOT = 31;
constexpr int PT_URAN = 32;
constexpr int PT_WAX = 33;
constexpr int PT_MWAX = 34;
constexpr int PT_PSCN = 35;
constexpr int PT_NSCN = 36;
constexpr int PT_LNTG = 37;
constexpr int PT_INSL = 38;
constexpr int PT_BHOL = 39;
constexpr int PT_WHOL = 40;
constexpr int PT_RBDM = 41;
constexpr int PT_LRBD = 42;
constexpr int PT_NTCT = 43;
constexpr int PT_SAND = 44;
constexpr int PT_GLAS = 45;
constexpr int PT_PTCT = 46;
constexpr int PT_BGLA = 47;
constexpr int PT_THDR = 48;
constexpr int PT_PLSM = 49;
constexpr int PT_ETRD = 50;
constexpr int PT_NICE = 51;
constexpr int PT_NBLE = 52;
constexpr int PT_BTRY = 53;
constexpr int PT_LCRY = 54;
constexpr int PT_STKM = 55;
constexpr int PT_SWCH = 56;
constexpr int PT_SMKE = 57;
constexpr int PT_DESL = 58;
constexpr int PT_COAL = 59;
constexpr int PT_LO2 = 60;
constexpr int PT_O2 = 61;
constexpr int PT_INWR = 62;
constexpr int PT_YEST = 63;
constexpr int PT_DYST = 64;
constexpr int PT_THRM = 65;
constexpr int PT_GLOW = 66;
constexpr int PT_BRCK = 67;
constexpr int PT_HFLM = 68;
constexpr int PT_FIRW = 69;
constexpr int PT_FUSE = 70;
constexpr int PT_FSEP = 71;
constexpr int PT_AMTR = 72;
constexpr int PT_BCOL = 73;
constexpr int PT_PCLN = 74;
constexpr int PT_HSWC = 75;
constexpr int PT_IRON = 76;
constexpr int PT_MORT = 77;
constexpr int PT_LIFE = 78;
constexpr int PT_DLAY = 79;
constexpr int PT_CO2 = 80;
constexpr int PT_DRIC = 81;
constexpr int PT_CBNW = 82;
constexpr int PT_STOR = 83;
constexpr int PT_PVOD = 84;
constexpr int PT_CONV = 85;
constexpr int PT_CAUS = 86;
constexpr int PT_LIGH = 87;
constexpr int PT_TESC = 88;
constexpr int PT_DEST = 89;
constexpr int PT_SPNG = 90;
constexpr int PT_RIME = 91;
constexpr int PT_FOG = 92;
constexpr int PT_BCLN = 93;
constexpr int PT_LOVE = 94;
constexpr int PT_DEUT = 95;
constexpr int PT_WARP = 96;
constexpr int PT_PUMP = 97;
constexpr int PT_FWRK = 98;
constexpr int PT_PIPE = 99;
constexpr int PT_FRZZ = 100;
constexpr int PT_FRZW = 101;
constexpr int PT_GRAV = 102;
constexpr int PT_BIZR = 103;
constexpr int PT_BIZRG = 104;
constexpr int PT_BIZRS = 105;
constexpr int PT_INST = 106;
constexpr int PT_ISOZ = 107;
constexpr int PT_ISZS = 108;
constexpr int PT_PRTI = 109;
constexpr int PT_PRTO = 110;
constexpr int PT_PSTE = 111;
constexpr int PT_PSTS = 112;
constexpr int PT_ANAR = 113;
constexpr int PT_VINE = 114;
constexpr int PT_INVIS = 115;
constexpr int PT_116 = 116;
constexpr int PT_SPAWN2 = 117;
constexpr int PT_SPAWN = 118;
constexpr int PT_SHLD1 = 119;
constexpr int PT_SHLD2 = 120;
constexpr int PT_SHLD3 = 121;
constexpr int PT_SHLD4 = 122;
constexpr int PT_LOLZ = 123;
constexpr int PT_WIFI = 124;
constexpr int PT_FILT = 125;
constexpr int PT_ARAY = 126;
constexpr int PT_BRAY = 127;
constexpr int PT_STKM2 = 128;
constexpr int PT_BOMB = 129;
constexpr int PT_C5 = 130;
constexpr int PT_SING = 131;
constexpr int PT_QRTZ = 132;
constexpr int PT_PQRT = 133;
constexpr int PT_EMP = 134;
constexpr int PT_BREC = 135;
constexpr int PT_ELEC = 136;
constexpr int PT_ACEL = 137;
constexpr int PT_DCEL = 138;
constexpr int PT_BANG = 139;
constexpr int PT_IGNT = 140;
constexpr int PT_BOYL = 141;
constexpr int PT_GEL = 142;
constexpr int PT_TRON = 143;
constexpr int PT_TTAN = 144;
constexpr int PT_EXOT = 145;
constexpr int PT_146 = 146;
constexpr int PT_EMBR = 147;
constexpr int PT_H2 = 148;
constexpr int PT_SOAP = 149;
constexpr int PT_NBHL = 150;
constexpr int PT_NWHL = 151;
constexpr int PT_MERC = 152;
constexpr int PT_PBCN = 153;
constexpr int PT_GPMP = 154;
constexpr int PT_CLST = 155;
constexpr int PT_WIRE = 156;
constexpr int PT_GBMB = 157;
constexpr int PT_FIGH = 158;
constexpr int PT_FRAY = 159;
constexpr int PT_REPL = 160;
constexpr int PT_PPIP = 161;
constexpr int PT_DTEC = 162;
constexpr int PT_DMG = 163;
constexpr int PT_TSNS = 164;
constexpr int PT_VIBR = 165;
constexpr int PT_BVBR = 166;
constexpr int PT_CRAY = 167;
constexpr int PT_PSTN = 168;
constexpr int PT_FRME = 169;
constexpr int PT_GOLD = 170;
constexpr int PT_TUNG = 171;
constexpr int PT_PSNS = 172;
constexpr int PT_DEFINED = 173; // element numbers that have a class

class Element_NONE : public Element
{
public:
	Element_NONE();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_DUST : public Element
{
public:
	Element_DUST();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_WATR : public Element
{
public:
	Element_WATR();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_OIL : public Element
{
public:
	Element_OIL();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_FIRE : public Element
{
public:
	Element_FIRE();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_STNE : public Element
{
public:
	Element_STNE();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_LAVA : public Element
{
public:
	Element_LAVA();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_GUNP : public Element
{
public:
	Element_GUNP();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_NITR : public Element
{
public:
	Element_NITR();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_CLNE : public Element
{
public:
	Element_CLNE();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_GAS : public Element
{
public:
	Element_GAS();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_PLEX : public Element
{
public:
	Element_PLEX();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_GOO : public Element
{
public:
	Element_GOO();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_ICEI : public Element
{
public:
	Element_ICEI();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_METL : public Element
{
public:
	Element_METL();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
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
	static int graphics(GRAPHICS_FUNC_ARGS);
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
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_PLUT : public Element
{
public:
	Element_PLUT();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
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
};

class Element_VOID : public Element
{
public:
	Element_VOID();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_WTRV : public Element
{
public:
	Element_WTRV();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_CNCT : public Element
{
public:
	Element_CNCT();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_DSTW : public Element
{
public:
	Element_DSTW();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_SALT : public Element
{
public:
	Element_SALT();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_SLTW : public Element
{
public:
	Element_SLTW();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_DMND : public Element
{
public:
	Element_DMND();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_BMTL : public Element
{
public:
	Element_BMTL();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_BRMT : public Element
{
public:
	Element_BRMT();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_PHOT : public Element
{
public:
	Element_PHOT();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_URAN : public Element
{
public:
	Element_URAN();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_WAX : public Element
{
public:
	Element_WAX();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_MWAX : public Element
{
public:
	Element_MWAX();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_PSCN : public Element
{
public:
	Element_PSCN();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_NSCN : public Element
{
public:
	Element_NSCN();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_LNTG : public Element
{
public:
	Element_LNTG();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_INSL : public Element
{
public:
	Element_INSL();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_BHOL : public Element
{
public:
	Element_BHOL();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_WHOL : public Element
{
public:
	Element_WHOL();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_RBDM : public Element
{
public:
	Element_RBDM();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_LRBD : public Element
{
public:
	Element_LRBD();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_NTCT : public Element
{
public:
	Element_NTCT();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_SAND : public Element
{
public:
	Element_SAND();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_GLAS : public Element
{
public:
	Element_GLAS();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_PTCT : public Element
{
public:
	Element_PTCT();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_BGLA : public Element
{
public:
	Element_BGLA();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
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
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_ETRD : public Element
{
public:
	Element_ETRD();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_NICE : public Element
{
public:
	Element_NICE();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_NBLE : public Element
{
public:
	Element_NBLE();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_BTRY : public Element
{
public:
	Element_BTRY();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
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
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_DESL : public Element
{
public:
	Element_DESL();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_COAL : public Element
{
public:
	Element_COAL();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_LO2 : public Element
{
public:
	Element_LO2();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_O2 : public Element
{
public:
	Element_O2();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_INWR : public Element
{
public:
	Element_INWR();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_YEST : public Element
{
public:
	Element_YEST();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_DYST : public Element
{
public:
	Element_DYST();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_THRM : public Element
{
public:
	Element_THRM();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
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
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_CFLM : public Element
{
public:
	Element_CFLM();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_FIRW : public Element
{
public:
	Element_FIRW();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_FUSE : public Element
{
public:
	Element_FUSE();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_FSEP : public Element
{
public:
	Element_FSEP();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_AMTR : public Element
{
public:
	Element_AMTR();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_BCOL : public Element
{
public:
	Element_BCOL();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_PCLN : public Element
{
public:
	Element_PCLN();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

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
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_MORT : public Element
{
public:
	Element_MORT();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_LIFE : public Element
{
public:
	Element_LIFE();
	static int update(UPDATE_FUNC_ARGS);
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
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_DRIC : public Element
{
public:
	Element_DRIC();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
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
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_CAUS : public Element
{
public:
	Element_CAUS();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_LIGH : public Element
{
public:
	Element_LIGH();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_TESC : public Element
{
public:
	Element_TESC();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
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
};

class Element_RIME : public Element
{
public:
	Element_RIME();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_FOG : public Element
{
public:
	Element_FOG();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_BCLN : public Element
{
public:
	Element_BCLN();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_LOVE : public Element
{
public:
	Element_LOVE();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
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
};

class Element_PUMP : public Element
{
public:
	Element_PUMP();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_FWRK : public Element
{
public:
	Element_FWRK();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_PIPE : public Element
{
public:
	Element_PIPE();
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

class Element_FRZZ : public Element
{
public:
	Element_FRZZ();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_FRZW : public Element
{
public:
	Element_FRZW();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_GRAV : public Element
{
public:
	Element_GRAV();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_BIZR : public Element
{
public:
	Element_BIZR();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_BIZRG : public Element
{
public:
	Element_BIZRG();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_BIZRS : public Element
{
public:
	Element_BIZRS();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_INST : public Element
{
public:
	Element_INST();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_ISOZ : public Element
{
public:
	Element_ISOZ();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_ISZS : public Element
{
public:
	Element_ISZS();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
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
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_PSTS : public Element
{
public:
	Element_PSTS();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_ANAR : public Element
{
public:
	Element_ANAR();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_VINE : public Element
{
public:
	Element_VINE();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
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
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_SPAWN2 : public Element
{
public:
	Element_SPAWN2();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_SPAWN : public Element
{
public:
	Element_SPAWN();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_SHLD1 : public Element
{
public:
	Element_SHLD1();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_SHLD2 : public Element
{
public:
	Element_SHLD2();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_SHLD3 : public Element
{
public:
	Element_SHLD3();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_SHLD4 : public Element
{
public:
	Element_SHLD4();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_LOLZ : public Element
{
public:
	Element_LOLZ();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_WIFI : public Element
{
public:
	Element_WIFI();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_FILT : public Element
{
public:
	Element_FILT();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_ARAY : public Element
{
public:
	Element_ARAY();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_BRAY : public Element
{
public:
	Element_BRAY();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_STKM2 : public Element
{
public:
	Element_STKM2();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_BOMB : public Element
{
public:
	Element_BOMB();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_C5 : public Element
{
public:
	Element_C5();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_SING : public Element
{
public:
	Element_SING();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_QRTZ : public Element
{
public:
	Element_QRTZ();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_PQRT : public Element
{
public:
	Element_PQRT();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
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
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_ELEC : public Element
{
public:
	Element_ELEC();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_ACEL : public Element
{
public:
	Element_ACEL();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_DCEL : public Element
{
public:
	Element_DCEL();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_BANG : public Element
{
public:
	Element_BANG();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_IGNT : public Element
{
public:
	Element_IGNT();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_BOYL : public Element
{
public:
	Element_BOYL();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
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
	Element_TRON();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_TTAN : public Element
{
public:
	Element_TTAN();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_EXOT : public Element
{
public:
	Element_EXOT();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_146 : public Element
{
public:
	Element_146();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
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
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_SOAP : public Element
{
public:
	Element_SOAP();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_NBHL : public Element
{
public:
	Element_NBHL();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_NWHL : public Element
{
public:
	Element_NWHL();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_MERC : public Element
{
public:
	Element_MERC();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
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
	static int graphics(GRAPHICS_FUNC_ARGS);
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
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_FRAY : public Element
{
public:
	Element_FRAY();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_REPL : public Element
{
public:
	Element_REPL();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_PPIP : public Element
{
public:
	Element_PPIP();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
	// A spark from PSCN (on), NSCN (off) or INST (reverse) reached the PPIP at (x, y): flags the
	// request on the whole connected powered pipe.
	static void SignalConnected(Simulation* sim, int x, int y, int source);
};

class Element_DTEC : public Element
{
public:
	Element_DTEC();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_DMG : public Element
{
public:
	Element_DMG();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_TSNS : public Element
{
public:
	Element_TSNS();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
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
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_CRAY : public Element
{
public:
	Element_CRAY();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_PSTN : public Element
{
public:
	Element_PSTN();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

class Element_FRME : public Element
{
public:
	Element_FRME();
	static int update(UPDATE_FUNC_ARGS);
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
};

class Element_PSNS : public Element
{
public:
	Element_PSNS();
	static int update(UPDATE_FUNC_ARGS);
	static int graphics(GRAPHICS_FUNC_ARGS);
};

// One freshly built record of each element class, in element-number order.
std::vector<Element> BuildElementList();
