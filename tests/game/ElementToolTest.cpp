// Tesla coil ranges, lightning bolts and their wait, and figures placed one per click.
#include "ToolWorld.h"
#include "game/ElementTool.h"
#include "simulation/Brush.h"
#include "simulation/elements/ElementNumbers.h"

class ElementToolTest : public ToolWorld
{
protected:
	// The particle at a pixel, the energy map's first; -1 for none.
	int At(int x, int y) const
	{
		const int entry = sim->photons[y][x] ? sim->photons[y][x] : sim->pmap[y][x];
		return entry ? ID(entry) : -1;
	}
};

TEST_F(ElementToolTest, TeslaCoilRangeFollowsTheBrush)
{
	struct Case { int rx, ry, tmp; };
	const Case cases[] = { { 0, 0, 7 }, { 1, 2, 19 }, { 40, 40, 300 } };
	for (const Case& c : cases)
	{
		SCOPED_TRACE(std::to_string(c.rx) + "," + std::to_string(c.ry));
		SetUp();
		Element_TESC_Tool tool(PT_TESC, "TESC", "", 0, 0, 0, "DEFAULT_PT_TESC");
		Brush brush(c.rx, c.ry);
		tool.Draw(sim.get(), &brush, { 50, 50 });
		tool.DrawLine(sim.get(), &brush, { 100, 100 }, { 110, 100 }, true);
		tool.DrawRect(sim.get(), &brush, { 200, 200 }, { 201, 201 });
		for (ui::Point p : { ui::Point(50, 50), ui::Point(105, 100), ui::Point(201, 201) })
		{
			const int i = At(p.x, p.y);
			ASSERT_NE(i, -1);
			EXPECT_EQ(sim->parts[i].type, PT_TESC);
			EXPECT_EQ(sim->parts[i].tmp, c.tmp);
		}
	}
}

TEST_F(ElementToolTest, LightningBoltsWaitForTheSimulationToStep)
{
	Element_LIGH_Tool tool(PT_LIGH, "LIGH", "", 0, 0, 0, "DEFAULT_PT_LIGH");
	Brush brush(30, 30);
	sim->currentTick = 100;
	tool.Draw(sim.get(), &brush, { 300, 200 });
	ASSERT_EQ(Particles(PT_LIGH), 1);
	const int bolt = At(300, 200);
	ASSERT_NE(bolt, -1);
	EXPECT_EQ(sim->parts[bolt].life, 55);
	EXPECT_FLOAT_EQ(sim->parts[bolt].temp, 8250.0f);
	EXPECT_EQ(tool.nextUse, 113);

	// Elsewhere, so only the wait can refuse it.
	sim->currentTick = 112;
	tool.Draw(sim.get(), &brush, { 100, 100 });
	EXPECT_EQ(Particles(PT_LIGH), 1);
	sim->currentTick = 113;
	tool.Draw(sim.get(), &brush, { 100, 100 });
	EXPECT_EQ(Particles(PT_LIGH), 2);

	// A small brush: a weak bolt and a short wait.
	Brush small(2, 3);
	sim->currentTick = 200;
	tool.Draw(sim.get(), &small, { 400, 100 });
	const int weak = At(400, 100);
	ASSERT_NE(weak, -1);
	EXPECT_EQ(sim->parts[weak].life, 5);
	EXPECT_FLOAT_EQ(sim->parts[weak].temp, 750.0f);
	EXPECT_EQ(tool.nextUse, 201);
}

TEST_F(ElementToolTest, PausedWorldGetsOneBoltOnly)
{
	Element_LIGH_Tool tool(PT_LIGH, "LIGH", "", 0, 0, 0, "DEFAULT_PT_LIGH");
	Brush brush(30, 30);
	sim->paused = 1;
	for (int frame = 0; frame < 20; frame++)
	{
		tool.Draw(sim.get(), &brush, { 100 + 10 * frame, 200 });
		sim->Update();
	}
	EXPECT_EQ(Particles(PT_LIGH), 1);
}

TEST_F(ElementToolTest, PlopToolPlacesOneFigureOnClickOnly)
{
	PlopTool tool(PT_STKM, "STKM", "", 0, 0, 0, "DEFAULT_PT_STKM");
	Brush brush(4, 4);
	// A stroke, a box and a fill as the pointer moves: nothing yet.
	tool.Draw(sim.get(), &brush, { 100, 100 });
	tool.DrawLine(sim.get(), &brush, { 100, 100 }, { 140, 120 }, true);
	tool.DrawRect(sim.get(), &brush, { 100, 100 }, { 140, 120 });
	tool.DrawFill(sim.get(), &brush, { 100, 100 });
	EXPECT_EQ(LiveParticles(), 0);

	// The release clicks: one figure (with its spawn point), whatever the brush size.
	tool.Click(sim.get(), &brush, { 140, 120 });
	EXPECT_EQ(Particles(PT_STKM), 1);
	EXPECT_EQ(LiveParticles(), 1 + Particles(PT_SPAWN));
}

TEST_F(ElementToolTest, LifeRuleToolPaintsItsRule)
{
	ElementTool tool(PT_LIFE + 256 * 5, "LIFE5", "", 0, 0, 0, "DEFAULT_PT_LIFE_5");
	Brush brush(0, 0);
	tool.Draw(sim.get(), &brush, { 30, 30 });
	const int i = At(30, 30);
	ASSERT_NE(i, -1);
	EXPECT_EQ(sim->parts[i].type, PT_LIFE);
	EXPECT_EQ(sim->parts[i].ctype, 5);
}
