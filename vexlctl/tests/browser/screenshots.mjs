// The screenshots of docs/remote.md: the mixer page of two simulated cards on a desktop in English
// and on a phone in German, with a few settings changed so that it shows more than the defaults.
//   node vexlctl/tests/browser/screenshots.mjs [FOLDER]   (default: docs)
// VEXLOR_BIN_DIR names the folder of the built programs (default: build/bin).
import path from 'node:path';
import {TMixerRig} from './harness.mjs';

const folder = process.argv[2] || path.resolve(import.meta.dirname, '../../../docs');
const rig = new TMixerRig({cards: 2});
try {
  await rig.install();
  await rig.vexlctl('set', '--card', '1', 'ain.gain.left=+6dB', 'ain.gain.right=+6dB',
                    'ain.monitor.when=record', 'aout.source=adat', 'aout.adat.left=3',
                    'aout.adat.right=4');
  await rig.vexlctl('set', '--card', '2', 'ain.gain.left=-4.5dB', 'ain.gain.right=-4.5dB',
                    'din.input=electrical', 'dout.source=analog-in', 'dout.format=aes-ebu');
  await rig.launchBrowser();
  const shots = [
    ['remote-desktop.png', 'English', {width: 1280, height: 800}],
    ['remote-phone.png', 'Deutsch', {width: 390, height: 844, isMobile: true, hasTouch: true}],
  ];
  for (const [name, language, viewport] of shots) {
    await rig.stopServer();
    rig.setLanguage(language);
    await rig.startServer();
    const page = await rig.openPage(viewport);
    // Levels and their held peaks need a few reads of the stream.
    await page.waitForFunction(() => document.querySelectorAll('.hold:not([hidden])').length > 10);
    await new Promise((resolve) => setTimeout(resolve, 1500));
    await page.screenshot({path: path.join(folder, name), fullPage: process.env.FULL === '1'});
    await page.close();
  }
} finally {
  await rig.close();
}
