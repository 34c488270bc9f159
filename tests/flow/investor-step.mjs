// The investor met as a player meets it: the second town building going into production brings
// it out (the camera flies to it), a touch on its button takes its offer, and the offer arrives in
// the wallet the game reports. With a skip ticket in the wallet (the shop's free one) the offer is
// paid at once; otherwise the advert the tap asks for is sat through and closed by its button, as
// the flow deals with every advert while it waits.

import { FlowFailure, tap, waitFor } from './player-flow.mjs';

const SECOND_HOUSE = 'LivingTown_Money/MoneyTown/Buildings/ModernHouse2';
const SECOND_HOUSE_ID = '2';
export const INVESTOR_PATHS = {
  secondHouseClaim: `${SECOND_HOUSE}/CanvasPoint/PopulationClaimButton`,
  investorButton: 'InvestorManager/Investor/InvestorWorldUIButton',
};

function fail(message) {
  throw new FlowFailure(message);
}

const real = (s, currency) => s.balances[currency].real;
const secondHouse = (s) => (s.meta.buildings || []).find((b) => b.id === SECOND_HOUSE_ID);
const shown = (s) => Boolean(s.investor && s.investor.shown && s.investor.offer);

// The wallet got the offered amount, once: the factory and the town pay meanwhile, but over the
// step's few seconds far less than the offer's minute of income.
function expectCredited(before, after, currency, offered) {
  const gained = real(after, currency) - real(before, currency);
  if (gained < offered - 1e-6 || gained > offered * 1.5 + 1)
    fail(`taking the investor's offer changed ${currency} by ${gained.toFixed(2)}, not the ${offered} it offered`);
}

export const investorStep = {
  id: 'investor', number: '08', requires: ['marketplace'],
  async run(hand, shot) {
    // The shop's six-hour wrap finished the second house; its claim is the town's second
    // building in production, which summons the investor now the town's guided steps are done.
    let s = await waitFor(hand, 'the second house built', (x) => secondHouse(x) && secondHouse(x).state === 'ConstructionComplete');
    if (!s.investor) fail('the state reports no investor once the level is loaded');
    if (s.investor.summoned) fail('the investor is out before the second building went into production');
    await tap(hand, INVESTOR_PATHS.secondHouseClaim);
    s = await waitFor(hand, 'the second house\'s population claimed', (x) => secondHouse(x).state === 'Production');
    s = await waitFor(hand, 'the investor out after the second building in production', shown, 10);
    // The camera flies to it; the player looks once it has arrived.
    s = await waitFor(hand, 'the camera at the investor', (x) => !x.camera.inputLocked, 15);
    await shot('investor');
    const offer = s.investor.offer;
    const active = s.activeCurrency;
    const offeredActive = { Money: offer.money, Crypto: offer.crypto, ThirdCurrency: offer.thirdCurrency }[active] ?? offer.fourthCurrency;
    if (!(offeredActive > 0)) fail(`the investor offers no ${active} (${JSON.stringify(offer)})`);
    const before = await hand.state();
    if (!shown(before)) fail('the investor left before the player could touch it');
    await tap(hand, INVESTOR_PATHS.investorButton);
    s = await waitFor(hand, 'the investor gone once its button was touched', (x) => !x.investor.summoned && !x.investor.shown, 10);
    // Paid when the advert completes (at once with a skip ticket); an advert is sat through.
    s = await waitFor(hand, 'the investor\'s offer in the wallet',
      (x) => real(x, 'Gold') - real(before, 'Gold') >= offer.gold - 1e-6 &&
        real(x, active) - real(before, active) >= offeredActive - 1e-6 && !x.advert, 60);
    expectCredited(before, s, 'Gold', offer.gold);
    expectCredited(before, s, active, offeredActive);
    await shot('investor-paid');
  },
};
