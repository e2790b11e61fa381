import { ComponentFixture, TestBed } from '@angular/core/testing';
import { MAT_DIALOG_DATA } from '@angular/material/dialog';

import { GlobalLoaderDialogData } from '../../classes/dialog-data';
import { TransPipe } from '../../trans.pipe';
import { GlobalLoaderDialogComponent } from './global-loader-dialog.component';

describe('GlobalLoaderDialogComponent', () => {
  let fixture: ComponentFixture<GlobalLoaderDialogComponent>;
  let host: HTMLElement;

  async function open(data: Partial<GlobalLoaderDialogData>, language = 'en'): Promise<void> {
    localStorage.setItem('vpnNimoLanguage', language);
    await TestBed.configureTestingModule({
      declarations: [GlobalLoaderDialogComponent, TransPipe],
      providers: [{ provide: MAT_DIALOG_DATA, useValue: data }],
    }).compileComponents();
    fixture = TestBed.createComponent(GlobalLoaderDialogComponent);
    host = fixture.nativeElement;
    fixture.detectChanges();
  }

  afterEach(() => localStorage.clear());

  it('the spinner shows the loader inside #global-loader and nothing else', async () => {
    await open({ type: 1 });
    expect(host.querySelector('#global-loader .ios-loader .ios-spinner')).not.toBeNull();
    expect(host.querySelector('#global-loader p')!.textContent).toBe('Loading ...');
    expect(host.querySelector('.ios-alert')).toBeNull();
  });

  it('the confirmation names the record and answers asynchronously', async () => {
    await open({ type: 2, title: 'question', message: 'are_you_sure', vpnName: 'Frankfurt' });
    expect(host.querySelector('#global-loader')!.children.length).toBe(0);
    expect(host.querySelector('.ios-alert-icon.info')!.textContent).toBe('ⓘ');
    expect(host.querySelector('h3')!.textContent).toBe('Question');
    expect(host.querySelector('.ios-alert p')!.textContent).toBe(
      ' Are you sure you want to connect/disconnect to "Frankfurt" ? ',
    );
    const buttons = Array.from(host.querySelectorAll<HTMLButtonElement>('.ios-alert button'));
    expect(buttons.map((b) => b.textContent!.trim())).toEqual(['Yes', 'No']);

    const answers: string[] = [];
    fixture.componentInstance.onAdd.subscribe((a) => answers.push(a));
    buttons[1].click();
    expect(answers).toEqual([]);
    await new Promise((resolve) => setTimeout(resolve));
    expect(answers).toEqual(['No']);
  });

  it('in German the heading is empty and the buttons are translated', async () => {
    await open({ type: 2, title: 'question', message: 'are_you_sure', vpnName: 'X' }, 'de');
    expect(host.querySelector('h3')!.textContent).toBe('');
    const buttons = Array.from(host.querySelectorAll('.ios-alert button'), (b) => b.textContent!.trim());
    expect(buttons).toEqual(['Ja', 'Nein']);
  });

  it('the warning has one OK that answers "Yes"', async () => {
    await open({ type: 6, title: 'question', message: 'sorry' });
    expect(host.querySelector('.ios-alert-icon.warning')!.textContent).toBe('!');
    const buttons = host.querySelectorAll<HTMLButtonElement>('.ios-alert button');
    expect(buttons.length).toBe(1);
    const answers: string[] = [];
    fixture.componentInstance.onAdd.subscribe((a) => answers.push(a));
    buttons[0].click();
    await new Promise((resolve) => setTimeout(resolve));
    expect(answers).toEqual(['Yes']);
  });
});
