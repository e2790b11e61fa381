import { TestBed } from '@angular/core/testing';

import { StoredService } from './services/stored.service';
import { TransPipe } from './trans.pipe';

describe('TransPipe', () => {
  let pipe: TransPipe;
  let stored: StoredService;

  beforeEach(() => {
    localStorage.clear();
    TestBed.configureTestingModule({ providers: [TransPipe] });
    pipe = TestBed.inject(TransPipe);
    stored = TestBed.inject(StoredService);
  });

  const cases: { name: string; key: string; args: unknown[]; text: string }[] = [
    { name: 'plain key', key: 'yes', args: [], text: 'Yes' },
    {
      name: 'one argument fills the placeholder',
      key: 'are_you_sure',
      args: [{ param1: 'Frankfurt' }],
      text: 'Are you sure you want to connect/disconnect to "Frankfurt" ?',
    },
    {
      name: 'no argument leaves the placeholder',
      key: 'are_you_sure',
      args: [],
      text: 'Are you sure you want to connect/disconnect to "{{param1}}" ?',
    },
    {
      name: 'two arguments leave the placeholder',
      key: 'are_you_sure',
      args: [{ param1: 'A' }, { param1: 'B' }],
      text: 'Are you sure you want to connect/disconnect to "{{param1}}" ?',
    },
    {
      name: 'a name holding the placeholder is inserted once',
      key: 'are_you_sure_default',
      args: [{ param1: '{{param1}} x' }],
      text: 'Are you sure you want this "{{param1}} x" to be your default connection?',
    },
    {
      name: 'replacement patterns in a name stay plain text',
      key: 'are_you_sure_delete',
      args: [{ param1: "$& $' $`" }],
      text: 'Are you sure you want this "$& $\' $`" to be delete?',
    },
    { name: 'missing key', key: 'no.such.key', args: [{ param1: 'x' }], text: '' },
  ];
  for (const c of cases) {
    it(c.name, () => expect(pipe.transform(c.key, ...c.args)).toBe(c.text));
  }

  it('follows a language change at once', () => {
    expect(pipe.transform('no')).toBe('No');
    stored.changeLang('zh');
    expect(pipe.transform('are_you_sure', { param1: 'Tokyo' })).toBe('您确定要连接/断开与“Tokyo”的连接吗？');
    expect(pipe.transform('question')).toBe('');
  });
});
